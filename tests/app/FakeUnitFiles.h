#pragma once
// A unit-file layer and file dialog for the file commands' tests: the store records what it was
// asked and answers from its switches; "saving" writes a small marker file, so failures of the
// real file system (read-only folders, parents that are files) still show.

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "app/FileCommands.h"
#include "model/clsLanguageLabels.h"

class FakeUnitFileStore : public IUnitFileStore {
  public:
    bool LoadDocument(const QString& path) override {
        calls << QStringLiteral("load ") + QFileInfo(path).fileName();
        QFile file(path);
        return file.open(QIODevice::ReadOnly) && file.readAll().trimmed().startsWith('<');
    }
    bool ReadLoadedDocument() override {
        calls << QStringLiteral("read");
        if (readOk) CreateGlobals();
        return readOk;
    }
    bool CreateFromDefault() override {
        calls << QStringLiteral("default");
        if (defaultOk) CreateGlobals();
        return defaultOk;
    }
    bool SaveUnitFile(const QString& path) override {
        calls << QStringLiteral("save ") + QFileInfo(path).fileName();
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        return file.write("<QDT4/>\r\n") > 0;
    }
    void ReleaseAll() override {
        calls << QStringLiteral("release");
        gobjLanguageLabels.reset();
    }
    void ChangeMenuStatus() override { calls << QStringLiteral("menus"); }

    void CreateGlobals() {
        gobjLanguageLabels = std::make_unique<clsLanguageLabels>();
        if (french) gobjLanguageLabels->SetLanguage(1);
    }

    QStringList calls;
    bool readOk = true;
    bool defaultOk = true;
    bool french = false;
};

class FakeUnitFileDialog : public IUnitFileDialog {
  public:
    QString GetOpenFileName(const QString& folder) override {
        folders << folder;
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    QString GetSaveFileName(const QString& folder) override { return GetOpenFileName(folder); }
    QStringList answers;
    QStringList folders;
};

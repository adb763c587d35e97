#pragma once
// Small language files for the shell's tests: the texts the main window uses, padded to the
// 835 lines every language file has.

#include <QDir>
#include <QFile>
#include <QMap>
#include <QStringEncoder>

#include "app/ApplicationStates.h"
#include "app/FileCommands.h"
#include "app/MainMenuTable.h"
#include "app/frmMain.h"

namespace AppFixtures {

inline QMap<QString, QString> EnglishTexts() {
    QMap<QString, QString> texts;
    for (const MainMenuItem& item : MainMenuItems()) {
        if (!item.labelId.isEmpty()) texts.insert(item.labelId, item.caption);
    }
    texts.insert(QStringLiteral("00000001"), QStringLiteral("OK"));
    texts.insert(QStringLiteral("00000082"), QStringLiteral("QDT Status"));
    texts.insert(QStringLiteral("00000085"), QStringLiteral("Ready"));
    texts.insert(QStringLiteral("00000086"), QStringLiteral("Communication : Online"));
    texts.insert(QStringLiteral("00000087"), QStringLiteral("Communication : Offline"));
    texts.insert(QStringLiteral("00000088"), QStringLiteral("Disconnected"));
    texts.insert(QStringLiteral("00000102"), QStringLiteral("The help file cannot be found."));
    for (const char* id :
         {"00000015", "00000034", "00000039", "00000046", "00000062", "00000063", "00000122"}) {
        texts.insert(QString::fromLatin1(id), QStringLiteral("Message ") + QLatin1String(id));
    }
    return texts;
}

inline QString FrenchText(const QString& english) {
    return QStringLiteral("[FR] ") + english;
}

inline QMap<QString, QString> FrenchTexts() {
    QMap<QString, QString> texts = EnglishTexts();
    for (auto it = texts.begin(); it != texts.end(); ++it) it.value() = FrenchText(it.value());
    return texts;
}

// Writes a language file of exactly 835 lines, Windows-1252 with CR LF line ends.
inline bool WriteLanguageFile(const QString& path, const QMap<QString, QString>& texts) {
    QStringList lines;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) lines << it.key() + ' ' + it.value();
    for (int filler = 0; lines.size() < 835; ++filler) {
        lines << QStringLiteral("9%1 Filler").arg(filler, 7, 10, QLatin1Char('0'));
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QStringEncoder encoder("windows-1252");
    QByteArray bytes = encoder.encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    return file.write(bytes) == bytes.size();
}

inline bool WriteEnglish(const QString& folder) {
    return WriteLanguageFile(QDir(folder).filePath(QStringLiteral("English.txt")), EnglishTexts());
}

inline bool WriteFrench(const QString& folder) {
    return WriteLanguageFile(QDir(folder).filePath(QStringLiteral("French.txt")), FrenchTexts());
}

// The main window as the file and sheet tests drive it, with no file open: the current main
// window, loaded and shown, `dialog` as its file dialog, no pause before the port closes and no
// review sheet after a file opens.
inline std::unique_ptr<frmMain> ShowTestMainWindow(IUnitFileDialog& dialog) {
    auto main = std::make_unique<frmMain>();
    SetMainWindow(main.get());
    main->Load();
    main->SetUnitFileDialog(&dialog);
    main->FileCommandsObject().closeWaitMs = 0;
    main->FileCommandsObject().showValueReview = nullptr;
    SetApplicationState(*main, AppState::NoFile);
    main->show();
    return main;
}

inline QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace AppFixtures

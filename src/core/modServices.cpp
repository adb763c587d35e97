#include "core/modServices.h"

#include <chm_lib.h>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "core/Platform.h"
#include "core/clsAllLabels.h"

std::unique_ptr<pugi::xml_document> gobjDefaultXml;

namespace {

struct ChmCloser {
    void operator()(chmFile* file) const {
        if (file) chm_close(file);
    }
};

QString ChmPath(const QString& name) {
    return name.startsWith(u'/') ? name : u'/' + name;
}

}  // namespace

namespace {

using ChmHandle = std::unique_ptr<chmFile, ChmCloser>;

ChmHandle OpenChm(const QString& helpFile) {
    if (!QFileInfo(helpFile).isFile()) return nullptr;
    return ChmHandle(chm_open(QFile::encodeName(helpFile).constData()));
}

bool ReadObject(chmFile* chm, const QString& name, QByteArray* data) {
    chmUnitInfo unit{};
    const QByteArray path = ChmPath(name).toUtf8();
    if (chm_resolve_object(chm, path.constData(), &unit) != CHM_RESOLVE_SUCCESS) return false;
    QByteArray bytes(qsizetype(unit.length), Qt::Uninitialized);
    const LONGINT64 read =
        unit.length == 0
            ? 0
            : chm_retrieve_object(chm, &unit, reinterpret_cast<unsigned char*>(bytes.data()), 0,
                                  LONGINT64(unit.length));
    if (read < 0 || LONGUINT64(read) != unit.length) return false;
    *data = bytes;
    return true;
}

}  // namespace

QByteArray ReadHelpObject(const QString& helpFile, const QString& name, bool* ok) {
    QByteArray data;
    const ChmHandle chm = OpenChm(helpFile);
    const bool found = chm && ReadObject(chm.get(), name, &data);
    if (ok) *ok = found;
    return data;
}

QList<HelpContentsEntry> ReadHelpContents(const QString& helpFile) {
    const ChmHandle chm = OpenChm(helpFile);
    QByteArray system;
    if (!chm || !ReadObject(chm.get(), QStringLiteral("#SYSTEM"), &system)) return {};
    const QString name = HelpContentsFileName(system);
    QByteArray sitemap;
    if (name.isEmpty() || !ReadObject(chm.get(), name, &sitemap)) return {};
    return ParseHelpContents(sitemap);
}

void ShowHelpTopic(const QString& helpFile, const QString& topic) {
    const ChmHandle chm = OpenChm(helpFile);
    if (!chm) {
        MessageBoxes().Show(GetLabelText(QStringLiteral("00000102")), MsgButtons::OK);
        return;
    }
    QByteArray html;
    if (!ReadObject(chm.get(), topic, &html))
        html = "<html><body><p>" + topic.toHtmlEscaped().toUtf8() + "</p></body></html>";
    HelpViewer().ShowTopic(helpFile, topic, html);
}

QVariant QueryRegistryValue(const QString& keyPath, const QString& valueName,
                            const QVariant& defaultValue) {
    QSettings settings(ProgramFile(QStringLiteral("Settings.ini")), QSettings::IniFormat);
    QString key = keyPath;
    key.replace(u'\\', u'/');
    key += u'/' + (valueName.isEmpty() ? QStringLiteral("Default") : valueName);
    return settings.value(key, defaultValue);
}

bool IsExcelInstalled() {
    return true;
}

bool ParseUnitFileText(const QByteArray& content, pugi::xml_document& document) {
    document.reset();
    const pugi::xml_parse_result result = document.load_buffer(
        content.constData(), size_t(content.size()), kUnitFileParseOptions, pugi::encoding_auto);
    if (!result) document.reset();  // never a half-parsed tree
    return bool(result);
}

bool LoadDefaultFile() {
    gobjDefaultXml = std::make_unique<pugi::xml_document>();
    QFile file(ProgramFile(QStringLiteral("Default.xml")));
    bool loaded = false;
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray content = file.readAll();
        loaded = ParseUnitFileText(content, *gobjDefaultXml);
        loaded = loaded && gobjDefaultXml->document_element();
    }
    if (!loaded) {
        gobjDefaultXml->reset();
        ShowDefaultFileError(1);
    }
    return loaded;
}

void ShowDefaultFileError(quint8 code) {
    const KeyedCollection texts = GetAllLabelsObject()->GetLanguageString(
        {QStringLiteral("00000023"), QStringLiteral("00000015"), QStringLiteral("00000063")});
    if (code == 1)
        MessageBoxes().Show(texts.Item(QStringLiteral("00000015")).toString(), MsgButtons::OK);
}

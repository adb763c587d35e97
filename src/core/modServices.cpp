#include "core/modServices.h"

#include <chm_lib.h>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <optional>

#include "core/HelpDigest.h"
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

using ChmHandle = std::unique_ptr<chmFile, ChmCloser>;

// The largest object a compressed section may claim to unpack to; the help file's pages, its
// contents and its pictures are far smaller.
constexpr LONGUINT64 kMaxCompressedObject = 16 * 1024 * 1024;

// A help file the build's digest vouches for, opened.
struct OpenedHelpFile {
    ChmHandle chm;
    LONGUINT64 size = 0;  // the file's size: no object stored as it is can be longer
};

// Opens `helpFile` when it is the file the build made: it exists and its bytes have the digest
// recorded beside it. Anything else (missing, damaged, cut short, no digest) is never handed to
// the help file library, which does not survive damaged files.
std::optional<OpenedHelpFile> OpenSoundHelpFile(const QString& helpFile) {
    const QFileInfo info(helpFile);
    if (!info.isFile() || !HelpFileMatchesDigest(helpFile)) return std::nullopt;
    OpenedHelpFile opened{ChmHandle(chm_open(QFile::encodeName(helpFile).constData())),
                          LONGUINT64(info.size())};
    if (!opened.chm) return std::nullopt;
    return opened;
}

enum class ObjectRead { Read, Missing, Damaged };

// Reads the object `name`. Missing when the file has no such object; Damaged when the length
// its directory claims is more than the object can be (longer than the file for an object stored
// as it is, over kMaxCompressedObject for a compressed one), or when fewer bytes than claimed can
// be read. Memory that cannot be had throws, and the callers take that as damage too.
ObjectRead ReadObject(const OpenedHelpFile& file, const QString& name, QByteArray* data) {
    chmUnitInfo unit{};
    const QByteArray path = ChmPath(name).toUtf8();
    if (chm_resolve_object(file.chm.get(), path.constData(), &unit) != CHM_RESOLVE_SUCCESS)
        return ObjectRead::Missing;
    const LONGUINT64 limit = unit.space == CHM_UNCOMPRESSED ? file.size : kMaxCompressedObject;
    if (unit.length > limit) return ObjectRead::Damaged;
    QByteArray bytes(qsizetype(unit.length), Qt::Uninitialized);
    const LONGINT64 read = unit.length == 0
                               ? 0
                               : chm_retrieve_object(file.chm.get(), &unit,
                                                     reinterpret_cast<unsigned char*>(bytes.data()),
                                                     0, LONGINT64(unit.length));
    if (read < 0 || LONGUINT64(read) != unit.length) return ObjectRead::Damaged;
    *data = bytes;
    return ObjectRead::Read;
}

// The table of contents of an opened help file: Read with the entries (none when the file
// names no contents file or lacks it), or Damaged when its records cannot be read.
ObjectRead ReadContents(const OpenedHelpFile& file, QList<HelpContentsEntry>* entries) {
    entries->clear();
    QByteArray system;
    const ObjectRead systemRead = ReadObject(file, QStringLiteral("#SYSTEM"), &system);
    if (systemRead == ObjectRead::Damaged) return ObjectRead::Damaged;
    const QString name = systemRead == ObjectRead::Read ? HelpContentsFileName(system) : QString();
    if (name.isEmpty()) return ObjectRead::Read;
    QByteArray sitemap;
    const ObjectRead sitemapRead = ReadObject(file, name, &sitemap);
    if (sitemapRead == ObjectRead::Damaged) return ObjectRead::Damaged;
    if (sitemapRead == ObjectRead::Read) *entries = ParseHelpContents(sitemap);
    return ObjectRead::Read;
}

void ShowHelpFileMissing() {
    MessageBoxes().Show(GetLabelText(QStringLiteral("00000102")), MsgButtons::OK);
}

}  // namespace

QByteArray ReadHelpObject(const QString& helpFile, const QString& name, bool* ok) {
    QByteArray data;
    bool found = false;
    try {
        const std::optional<OpenedHelpFile> file = OpenSoundHelpFile(helpFile);
        found = file && ReadObject(*file, name, &data) == ObjectRead::Read;
    } catch (...) {
        found = false;
    }
    if (!found) data.clear();
    if (ok) *ok = found;
    return data;
}

QList<HelpContentsEntry> ReadHelpContents(const QString& helpFile) {
    QList<HelpContentsEntry> entries;
    try {
        const std::optional<OpenedHelpFile> file = OpenSoundHelpFile(helpFile);
        if (!file || ReadContents(*file, &entries) != ObjectRead::Read) entries.clear();
    } catch (...) {
        entries.clear();
    }
    return entries;
}

void ShowHelpTopic(const QString& helpFile, const QString& topic) {
    try {
        const std::optional<OpenedHelpFile> file = OpenSoundHelpFile(helpFile);
        if (!file) return ShowHelpFileMissing();
        QList<HelpContentsEntry> contents;
        if (ReadContents(*file, &contents) == ObjectRead::Damaged) return ShowHelpFileMissing();
        QByteArray html;
        switch (ReadObject(*file, topic, &html)) {
            case ObjectRead::Read:
                break;
            case ObjectRead::Missing:
                html = "<html><body><p>" + topic.toHtmlEscaped().toUtf8() + "</p></body></html>";
                break;
            case ObjectRead::Damaged:
                return ShowHelpFileMissing();
        }
        HelpViewer().ShowTopic(helpFile, topic, html);
    } catch (...) {
        ShowHelpFileMissing();
    }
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

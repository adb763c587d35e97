#pragma once
// A unit file opened as File > New opens one: the shipped data/Default.xml read into fresh global
// objects, with the companion files the reading needs in the program folder, under a chosen PC
// decimal symbol; with `rich`, the full fixture of UnitFixtures.h filled in over it. A test
// changes the objects it needs afterwards (calling Refresh() after a change of the display
// syntax); Bytes() is what File > Save writes. Link qdt_unitfile.

#include <QByteArray>
#include <QFile>
#include <QtTest>
#include <array>
#include <pugixml.hpp>

#include "TestSupport.h"
#include "UnitFixtures.h"
#include "core/clsAllLabels.h"
#include "core/modDecimalThousand.h"
#include "model/DisplayPatternBuilder.h"
#include "model/FileState.h"
#include "model/UnitObjectSet.h"
#include "model/clsSetUpLoginInfo.h"
#include "unitfile/UnitFileSave.h"
#include "unitfile/clsObjectController.h"

class OpenedUnitFile {
  public:
    explicit OpenedUnitFile(const QString& pcSymbol = QStringLiteral("."), bool rich = false)
        : platform(pcSymbol) {
        for (const char* name : {"English.txt", "French.txt", "Settings.ini", "Default.xml",
                                 "ShiftReportLabels.txt", "DeliveryReportLabels.txt"}) {
            platform.CopyDataFile(QLatin1String(name));
        }
        LoadLabelStore(0);
        CreateGlobalUnitObjects();
        pugi::xml_document document;
        const QByteArray path = QFile::encodeName(ProgramFile(QStringLiteral("Default.xml")));
        opened = document.load_file(path.constData()) &&
                 clsObjectController().StoreXMLdataInObjects(document);
        if (rich) FillFullFixture(GlobalUnitObjects());
        ClearPerFileFlags();
        gblnLoginCancel = false;
        Refresh();
        platform.messages.shown.clear();
    }

    ~OpenedUnitFile() {
        ReleaseGlobalUnitObjects();
        gobjSetUpLoginInfo.reset();
        gobjAllLabels.reset();
        ClearPerFileFlags();
        gblnLoginCancel = false;
        gstrDecimalSymbol.clear();
    }

    OpenedUnitFile(const OpenedUnitFile&) = delete;
    OpenedUnitFile& operator=(const OpenedUnitFile&) = delete;

    // The display patterns and the unit's decimal symbol from the display syntax.
    void Refresh() { BuildDisplayPatterns(); }
    // The file File > Save writes now.
    QByteArray Bytes() const { return UnitFileBytes(GlobalUnitObjects()); }

    FakePlatform platform;
    bool opened = false;
};

// The files a sheet's untouched-OK table runs on: as File > New opens them, the rich fixture over
// that, and that file with the sheet's values beyond its boxes' entry ranges, under the unit's
// decimal symbol "." or ",". The sheet's test says what "beyond" holds.
enum class SheetFile { Default, Rich, BeyondRanges, BeyondRangesComma };
Q_DECLARE_METATYPE(SheetFile)

// The columns sheetFile, pc, visit and reachable, and a row for each file under each PC symbol,
// with the boxes visited first and (when `withVisit`) without. `reachable` is how many number
// boxes each file leaves enabled, in the order of SheetFile.
inline void AddSheetFileRows(const std::array<int, 4>& reachable, bool withVisit) {
    QTest::addColumn<SheetFile>("sheetFile");
    QTest::addColumn<QString>("pc");
    QTest::addColumn<bool>("visit");  // enter and leave every enabled number box first
    QTest::addColumn<int>("reachable");
    const char* const names[] = {"Default.xml", "rich fixture", "beyond ranges, unit .",
                                 "beyond ranges, unit ,"};
    for (int f = 0; f < 4; ++f) {
        for (const char* pc : {".", ","}) {
            for (bool visit : {false, true}) {
                if (visit && !withVisit) continue;
                QTest::addRow("%s, PC %s%s", names[f], pc, visit ? ", boxes visited" : "")
                    << SheetFile(f) << QString::fromLatin1(pc) << visit << reachable[f];
            }
        }
    }
}

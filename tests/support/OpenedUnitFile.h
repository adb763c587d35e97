#pragma once
// A unit file opened as File > New opens one: the shipped data/Default.xml read into fresh global
// objects, with the companion files the reading needs in the program folder, under a chosen PC
// decimal symbol. A test changes the objects it needs afterwards (calling Refresh() after a
// change of the display syntax); Bytes() is what File > Save writes. Link qdt_unitfile.

#include <QByteArray>
#include <QFile>
#include <pugixml.hpp>

#include "TestSupport.h"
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
    explicit OpenedUnitFile(const QString& pcSymbol = QStringLiteral(".")) : platform(pcSymbol) {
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

// Shows File > Compare Files on a rich open unit file against a second file with a few settings
// changed, after Show difference, and saves a picture of the screen:
// compare_preview <picture.png> [language 0/1]. Run on a virtual X server by
// tools/screenshot-compare.
#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include "UnitFixtures.h"
#include "compare/frmFileCompare.h"
#include "core/Platform.h"
#include "core/clsAllLabels.h"
#include "model/DisplayPatternBuilder.h"
#include "model/clsRelay.h"
#include "unitfile/UnitFileSave.h"

namespace {

// The file road only: the open dialog answers the prepared second file.
class PreviewEnvironment : public ICompareEnvironment {
  public:
    explicit PreviewEnvironment(QString path) : m_path(std::move(path)) {}
    QString GetOpenFileName(const QString&, const QString&) override { return m_path; }
    bool Upload() override { return false; }
    UnitObjectSet UploadSet() const override { return {}; }
    clsSystemAddress* SystemAddress() const override { return GlobalUnitObjects().SystemAddress; }
    void SaveUploadAsUnitFile() override {}
    void SetControlsEnabled(bool) override {}

  private:
    QString m_path;
};

// The rich fixture with rights that a unit file can hold (flags 0 and 1 only).
void FillRich(const UnitObjectSet& set) {
    FillFullFixture(set);
    clsSetupUser::Assignments rights{};
    rights[0] = 1;
    rights[12] = 1;
    set.User3->ChangeAssignments(rights);
}

// The open file's values with two price codes and the slow-flow distance changed.
QByteArray SecondFile() {
    OwnedUnitObjects other;
    FillRich(other.Set());
    PriceCodeRecord code = other.Set().Pricing->GetPriceCodeRecord(1);
    code.Price = 12345.5f;
    other.Set().Pricing->SetPriceCodeRecord(code, 1);
    PriceCodeRecord fourth = other.Set().Pricing->GetPriceCodeRecord(3);
    fourth.TDCode = 9;
    other.Set().Pricing->SetPriceCodeRecord(fourth, 3);
    KeyedCollection relay = other.Set().Relay->GetRelayValues();
    relay.Add(QStringLiteral("SlowFlow"), QVariant::fromValue<float>(2.5f));
    other.Set().Relay->SetRelayValues(relay);
    return UnitFileBytes(other.Set());
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        qWarning("usage: compare_preview <picture.png> [language]");
        return 2;
    }
    const QString picture = QString::fromLocal8Bit(argv[1]);
    const qint16 language = argc > 2 ? QString::fromLocal8Bit(argv[2]).toShort() : 0;
    SetProgramFolder(QStringLiteral(QDT_BIN_DIR));
    if (!LoadLabelStore(language)) return 1;
    CreateGlobalUnitObjects();
    FillRich(GlobalUnitObjects());
    BuildDisplayPatterns();

    QTemporaryDir folder;
    const QString second = QDir(folder.path()).filePath(QStringLiteral("Second.xml"));
    QFile file(second);
    if (!file.open(QIODevice::WriteOnly) || file.write(SecondFile()) < 0) return 1;
    file.close();

    PreviewEnvironment environment(second);
    frmFileCompare dialog(&environment, StoreLabelLookup(), false);
    dialog.cmdOK_Click();
    dialog.cmdShowDiff_Click();
    dialog.show();
    int result = 0;
    QTimer::singleShot(1000, &app, [&] {
        const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
        if (!shot.save(picture)) result = 1;
        qInfo("dialog %dx%d at %d,%d; screen %dx%d", dialog.frameGeometry().width(),
              dialog.frameGeometry().height(), dialog.frameGeometry().x(),
              dialog.frameGeometry().y(), shot.width(), shot.height());
        app.quit();
    });
    app.exec();
    ReleaseGlobalUnitObjects();
    return result;
}

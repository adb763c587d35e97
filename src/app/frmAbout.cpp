/*
 * Builds the About dialog: the logo and meter pictures on either side, with the product name,
 * version text and firmware text in between. The title and the OK caption come from the label
 * store in one lookup.
 */
#include "app/frmAbout.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "app/AppImages.h"
#include "app/AppVersion.h"
#include "core/clsAllLabels.h"

namespace {

// A caption loaded for a menu item carries its access-key marker; a window title shows none.
QString WithoutAccessKey(QString text) {
    // A doubled ampersand is a literal one, so it is parked as \x01 while single markers are
    // removed. For example, "&About && Help" becomes "About \x01 Help" and then "About & Help".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

}  // namespace

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    auto* imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setPixmap(ProductLogo(64));
    auto* imgMeter = new QLabel(this);
    imgMeter->setObjectName(QStringLiteral("imgMeter"));
    imgMeter->setPixmap(MeterPicture(64));

    lblName = new QLabel(AppVersion::kProductName, this);
    lblName->setObjectName(QStringLiteral("lblName"));
    QFont bold = lblName->font();
    bold.setBold(true);
    // The name is bold and 1.4 times the label's default point size.
    bold.setPointSizeF(bold.pointSizeF() * 1.4);
    lblName->setFont(bold);
    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblQDT4Firmware = new QLabel(this);
    lblQDT4Firmware->setObjectName(QStringLiteral("lblQDT4Firmware"));
    cmdOK = new QPushButton(this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(16, 16, 16, 16);
    grid->setHorizontalSpacing(16);
    // The logo and the meter picture each span rows 0 to 2, and OK sits in row 3 under the meter.
    grid->addWidget(imgLogo, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(lblName, 0, 1);
    grid->addWidget(lblVersion, 1, 1);
    grid->addWidget(lblQDT4Firmware, 2, 1);
    grid->addWidget(imgMeter, 0, 2, 3, 1, Qt::AlignTop);
    grid->addWidget(cmdOK, 3, 2);

    ShowVersionInfo();
    // One lookup fetches both texts; the title's text still carries the menu's access-key marker.
    const KeyedCollection texts = GetAllLabelsObject()->GetLanguageString(
        {QStringLiteral("27010135"), QStringLiteral("00000001")});
    setWindowTitle(WithoutAccessKey(texts.Item(QStringLiteral("27010135")).toString()));
    cmdOK->setText(texts.Item(QStringLiteral("00000001")).toString());
}

void frmAbout::ShowVersionInfo() {
    lblVersion->setText(AppVersion::AboutVersionText());
    lblQDT4Firmware->setText(AppVersion::FirmwareText());
}

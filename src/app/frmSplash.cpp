/*
 * Builds a frameless start-up splash window: the product logo and a meter picture flank the
 * product name and version labels in a grid, and the window is centred on the primary screen. The
 * version texts stay blank until SetVersionLabels is called. Any key press closes the window
 * early.
 */
#include "app/frmSplash.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

#include "app/AppImages.h"
#include "app/AppVersion.h"

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSplash"));
    // Closing only hides the window and does not delete it, so the owner still holds a live object
    // after a key press closes it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("#frmSplash { border: 2px solid #1F4E8C; background: white; }"));

    auto* imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setPixmap(ProductLogo(96));
    auto* imgMeter = new QLabel(this);
    imgMeter->setObjectName(QStringLiteral("imgMeter"));
    imgMeter->setPixmap(MeterPicture(96));

    lblProductName = new QLabel(AppVersion::kProductName, this);
    lblProductName->setObjectName(QStringLiteral("lblProductName"));
    QFont big = lblProductName->font();
    big.setPointSizeF(big.pointSizeF() * 2.0);
    big.setBold(true);
    lblProductName->setFont(big);

    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblInternalVersion = new QLabel(this);
    lblInternalVersion->setObjectName(QStringLiteral("lblInternalVersion"));
    lblQDT4Firmware = new QLabel(this);
    lblQDT4Firmware->setObjectName(QStringLiteral("lblQDT4Firmware"));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(24, 24, 24, 24);
    grid->setHorizontalSpacing(24);
    // The logo fills rows 0 to 1 of column 0 and the meter fills rows 0 to 1 of column 2. The text
    // labels stack in column 1, rows 0 to 3.
    grid->addWidget(imgLogo, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(lblProductName, 0, 1);
    grid->addWidget(lblVersion, 1, 1);
    grid->addWidget(imgMeter, 0, 2, 2, 1, Qt::AlignTop);
    grid->addWidget(lblInternalVersion, 2, 1);
    grid->addWidget(lblQDT4Firmware, 3, 1);
    // The size is the layout's hint, enlarged to at least 520 by 240 and then fixed. For example,
    // a 480 by 260 hint becomes 520 by 260.
    setFixedSize(sizeHint().expandedTo(QSize(520, 240)));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // With no primary screen the window keeps its default position.
        move(screen->geometry().center() - rect().center());
    }
}

void frmSplash::SetVersionLabels() {
    lblVersion->setText(AppVersion::SplashVersionText());
    lblInternalVersion->setText(AppVersion::SplashInternalVersionText());
    lblQDT4Firmware->setText(AppVersion::FirmwareText());
}

void frmSplash::keyPressEvent(QKeyEvent* event) {
    // Accepting the event stops the key from passing on to a parent widget.
    event->accept();
    close();
}

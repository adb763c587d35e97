/*
 * Turns each of the 20 download areas into data: a label ID for its list text, a count of progress
 * steps, and a list of DownloadRequest values built from the global model objects at the moment
 * Build is called. Build switches on the area number. Most areas use Logged, so the payload and
 * the command-log text come from the same object. Some areas change with the firmware family, as
 * reported by IsVersionF09OrF0A and IsSupportedFirmware. Download sets its progress range from
 * DownloadAreaSteps and advances it once for each request whose step flag is set, so the two must
 * agree for every area and family.
 */
#include "transfer/DownloadAreas.h"

#include "core/FirmwareFamily.h"
#include "core/Platform.h"
#include "core/clsAllLabels.h"
#include "link/CommandTables.h"
#include "model/clsConfigureIO.h"
#include "model/clsDateFormat.h"
#include "model/clsDefaults.h"
#include "model/clsDeliveryOptions.h"
#include "model/clsDeliveryReportFormat.h"
#include "model/clsDisplaySyntax.h"
#include "model/clsLanguageLabels.h"
#include "model/clsManualCalibration.h"
#include "model/clsOEMMessage.h"
#include "model/clsPricing.h"
#include "model/clsPrinterLabels.h"
#include "model/clsPrinterOptions.h"
#include "model/clsProductSetUp.h"
#include "model/clsRelay.h"
#include "model/clsSecurityEnable.h"
#include "model/clsShiftReportFormat.h"
#include "model/clsTaxDiscount.h"
#include "model/clsTemperature.h"
#include "model/clsTimeDate.h"
#include "model/clsTimeDelays.h"
#include "model/clsUser1.h"
#include "model/clsUser2.h"
#include "model/clsUser3.h"

namespace {

// One label ID per area, in area order; DownloadAreaLabel indexes this table, so it must keep
// exactly kDownloadAreaCount entries.
const char* const kAreaLabels[kDownloadAreaCount] = {
    "06120107", "06120108", "06120109", "06120110", "06120100", "06120112", "06120115",
    "06120113", "13070601", "16130302", "17140113", "19130216", "20130215", "21130208",
    "27010123", "22240101", "27040105", "26130205", "15130101", "27010130"};

// One request of `row` with the payload, logged with `log` when it is given.
DownloadRequest Request(int row, const QByteArray& payload, const QString& code = QString(),
                        const QString* log = nullptr, quint8 variant = 0) {
    // The other fields keep their struct defaults: step is true, and errorPrefix and emptyError
    // are empty, so an empty payload is reported as the code followed by " - NOT SENT".
    DownloadRequest r;
    r.row = row;
    r.variant = variant;
    r.code = code;
    r.payload = payload;
    if (log) {
        r.logged = true;
        r.logText = *log;
    }
    return r;
}

// Both lambdas run at once, the log text first and then the payload, so objects captured by
// reference only have to live until Logged returns.
template <typename Payload, typename LogText>
DownloadRequest Logged(int row, Payload payload, LogText log, const QString& code = QString(),
                       quint8 variant = 0) {
    const QString text = log();
    return Request(row, payload(), code, &text, variant);
}

// Exactly six characters, each an ASCII digit '0' to '9'. "12345" fails on length and "12a456"
// fails on the 'a'.
bool IsSixDigits(const QString& text) {
    if (text.size() != 6) return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// The slot is 0-based and everything shown is 1-based. Slot 0 reads record 1 and prints "1(" name
// ")", followed by the record's CalNumber plus one.
QString ProductError(quint8 slot) {
    const ProductRecord rec = gobjProductSetUp->GetProductRecord(static_cast<quint8>(slot + 1));
    return QStringLiteral(" ") + GetLabelText(QStringLiteral("17140106")) + QStringLiteral(" ") +
           QString::number(slot + 1) + QStringLiteral("(") + rec.ProductName +
           QStringLiteral(") ") + GetLabelText(QStringLiteral("17140138")) + QStringLiteral(" ") +
           QString::number(rec.CalNumber + 1) + QStringLiteral(" ") +
           GetLabelText(QStringLiteral("17140205"));
}

QList<DownloadRequest> Build(int area, const QString& family) {
    QList<DownloadRequest> list;
    const bool newFamily = IsVersionF09OrF0A(family);
    const bool supported = IsSupportedFirmware(family);
    switch (area) {
        case 0:
            // Fifteen price codes, n from 1 to 15. The error code is n-1, so it runs from 0 to 14.
            for (quint8 n = 1; n <= 15; ++n)
                list << Logged(
                    SetPriceCodeCmd, [n] { return gobjPricing->FormatDownloadString(n); },
                    [n] { return gobjPricing->LogFormatDownloadString(n); },
                    QString::number(n - 1));
            break;
        case 1:
            // k takes the values 0, 6, ..., 84, which gives fifteen requests; the error code is k
            // itself.
            for (quint8 k = 0; k <= 84; k += 6)
                list << Logged(
                    SetTaxDiscountCodeCmd, [k] { return gobjTaxDiscount->FormatDownloadString(k); },
                    [k] { return gobjTaxDiscount->LogFormatDownloadString(k); },
                    QString::number(k));
            break;
        case 2:
            list << Logged(
                SetDefaultsCmd, [] { return gobjDefaults->FormatDownloadString(); },
                [] { return gobjDefaults->LogFormatDownloadString(); });
            break;
        case 3:
            list << Logged(
                SetRelayCmd, [] { return gobjRelay->FormatDownloadString(); },
                [] { return gobjRelay->LogFormatDownloadString(); });
            break;
        case 4: {
            // The three users are sent in a fixed order, with codes "1" to "3".
            const clsSetupUser* users[] = {gobjUser1.get(), gobjUser2.get(), gobjUser3.get()};
            for (int u = 0; u < 3; ++u) {
                const clsSetupUser* user = users[u];
                // User 1 always has a passcode of its own: one that is not six digits is
                // never sent.
                const bool sendable = u != 0 || IsSixDigits(user->GetPasscode());
                list << Logged(
                    SetUserCmd,
                    [user, sendable] {
                        return sendable ? user->FormatDownloadString() : QByteArray();
                    },
                    [user] { return user->LogFormatDownloadString(); }, QString::number(u + 1));
            }
            break;
        }
        case 5:
            list << Logged(
                SetPrinterOptionsCmd,
                [&family] { return gobjPrinterOptions->FormatDownloadString(family, 0); },
                [&family] { return gobjPrinterOptions->LogFormatDownloadString(family, 0); });
            if (newFamily) {
                list << Logged(
                    SetPrinterTypeCmd,
                    [&family] { return gobjPrinterOptions->FormatDownloadString(family, 1); },
                    [&family] { return gobjPrinterOptions->LogFormatDownloadString(family, 1); });
            } else {
                // A default request has row -1: nothing is sent, but its step still advances the
                // progress, so every family takes the 2 steps that DownloadAreaSteps gives area 5.
                list << DownloadRequest{};  // the second step all the same
            }
            break;
        case 6:
            list << Logged(
                SetDateFormatCmd, [] { return gobjDateFormat->FormatDownloadString(); },
                [] { return gobjDateFormat->LogFormatDownloadString(); });
            break;
        case 7: {
            // One reading of the clock for both records, so the log shows what was sent.
            const QDateTime now = Clock().Now();
            // v 0 passes time=true and v 1 passes false; v is also the request's variant.
            for (quint8 v = 0; v < 2; ++v) {
                const bool time = v == 0;
                list << Logged(
                    SetTimeDateCmd,
                    [time, &now] { return gobjTimeDate->FormatDownloadString(time, now); },
                    [time, &now] { return gobjTimeDate->LogFormatDownloadString(time, now); },
                    QString(), v);
            }
            break;
        }
        case 8:
            list << Logged(
                SetTimeDelaysCmd, [] { return gobjTimeDelays->FormatDownloadString(); },
                [] { return gobjTimeDelays->LogFormatDownloadString(); });
            break;
        case 9:
            list << Logged(
                SetDisplaySyntaxCmd, [] { return gobjDisplaySyntax->FormatDownloadString(); },
                [] { return gobjDisplaySyntax->LogFormatDownloadString(); });
            break;
        case 10:
            list << Logged(
                SetTemperatureCmd, [] { return gobjTemperature->FormatDownloadString(); },
                [] { return gobjTemperature->LogFormatDownloadString(); });
            break;
        case 11:
            list << Logged(
                SetConfigureIOCmd, [] { return gobjConfigureIO->FormatDownloadString(); },
                [] { return gobjConfigureIO->LogFormatDownloadString(); });
            break;
        case 12:
            list << Logged(
                SetOEMMessageCmd, [] { return gobjOEMMessage->FormatDownloadString(); },
                [] { return gobjOEMMessage->LogFormatDownloadString(); });
            break;
        case 13: {
            // Builds delivery-options part n. The log text is computed even when it is not logged.
            // errorPrefix gives, for example, "(3) - " before the link's error.
            const auto part = [&family](qint16 n, int row, quint8 variant, bool logged, bool step) {
                const QString log = gobjDeliveryOptions->LogFormatDownloadString(n, family);
                DownloadRequest r =
                    Request(row, gobjDeliveryOptions->FormatDownloadString(n, family),
                            QString::number(n), logged ? &log : nullptr, variant);
                r.step = step;
                r.errorPrefix = QStringLiteral("(") + QString::number(n) + QStringLiteral(") - ");
                return r;
            };
            list << part(1, SetDeliveryOptionsCmd, 0, true, true);
            if (supported) {
                // Part 2 adds no progress step. A supported family therefore counts 1 + 0 + 1 = 2
                // steps, and with newFamily part 5 makes 3, which matches DownloadAreaSteps for
                // area 13.
                list << part(2, SetDeliveryOptionsCmd, 1, true, false);
                list << part(3, SetDeliveryOptionsCmd, 2, false, true);
                if (newFamily) list << part(5, SetAuthorizationRequiredCmd, 0, false, true);
            }
            break;
        }
        case 14: {
            // The layouts learn their printer format from the flag; it is left True.
            gblnSecondReportFormat = false;
            list << Request(SetReportFormatCmd, gobjShiftReportFormat1->FormatDownloadString(),
                            QStringLiteral("1"));
            gblnSecondReportFormat = true;
            list << Request(SetReportFormatCmd, gobjShiftReportFormat2->FormatDownloadString(),
                            QStringLiteral("2"));
            gblnSecondReportFormat = false;
            list << Request(SetReportFormatCmd, gobjDeliveryReportFormat1->FormatDownloadString(),
                            QStringLiteral("3"));
            gblnSecondReportFormat = true;
            list << Request(SetReportFormatCmd, gobjDeliveryReportFormat2->FormatDownloadString(),
                            QStringLiteral("4"));
            break;
        }
        case 15:
            // Labels 84 to 90 are never sent. Labels 91 to 99 are sent only for supported
            // firmware, and the break ends the loop there. This gives 83 requests, or 83 + 9 = 92.
            for (int n = 1; n <= 99; ++n) {
                if (n >= 84 && n <= 90) continue;
                if (n >= 91 && !supported) break;
                list << Request(SetPrinterLabelCmd, gobjPrinterLabels->FormatDownloadString(n),
                                QString::number(n));
            }
            break;
        case 16: {
            // The first request is the ID record (first argument true). Eight product records
            // follow, each with variant 1.
            list << Request(SetProductSetUpCmd,
                            gobjProductSetUp->FormatDownloadString(true, 0, newFamily),
                            QStringLiteral(" ID "));
            for (quint8 p = 0; p < 8; ++p) {
                DownloadRequest r = Request(
                    SetProductSetUpCmd, gobjProductSetUp->FormatDownloadString(false, p, newFamily),
                    QString::number(p), nullptr, 1);
                r.emptyError = ProductError(p);
                list << r;
                // The empty request is still added, so that Download reports its emptyError and
                // stops; building more requests would serve nothing.
                if (r.payload.isEmpty()) break;  // nothing after it is sent
            }
            break;
        }
        case 17:
            list << Request(SetSecurityEnableCmd, gobjSecurityEnable->FormatDownloadString());
            break;
        case 18:
            // Fifteen language labels, k from 0 to 14.
            for (quint8 k = 0; k < 15; ++k)
                list << Request(SetLanguageLabelCmd, gobjLanguageLabels->FormatDownloadString(k),
                                QString::number(k));
            break;
        case 19:
            // Four manual calibration tables, t from 0 to 3.
            for (quint8 t = 0; t < 4; ++t)
                list << Request(SetManualCalibrationCmd,
                                gobjManualCalibration->FormatDownloadString(t), QString::number(t));
            break;
        // An unknown area yields an empty list, and Download then sends nothing for it.
        default:
            break;
    }
    return list;
}

}  // namespace

// Out-of-range areas give an empty QString, which GetLabelText then receives as an ID.
QString DownloadAreaLabel(int area) {
    return area >= 0 && area < kDownloadAreaCount ? QString::fromLatin1(kAreaLabels[area])
                                                  : QString();
}

QString DownloadAreaText(int area) {
    QString text = GetLabelText(DownloadAreaLabel(area));
    // Only area 14 is changed, and only one leading '&' is removed: "&X" becomes "X".
    if (area == 14 && text.startsWith(QLatin1Char('&'))) text.remove(0, 1);
    return text;
}

int DownloadAreaSteps(int area, const QString& family) {
    // Fixed counts per area. Areas 13 and 15 are decided below by family, so their entries here
    // are never returned.
    static const int kSteps[kDownloadAreaCount] = {15, 15, 1, 1, 3, 2,  1, 2, 1,  1,
                                                   1,  1,  1, 3, 4, 83, 9, 1, 15, 4};
    if (area < 0 || area >= kDownloadAreaCount) return 0;
    if (area == 13) return IsVersionF09OrF0A(family) ? 3 : 2;
    if (area == 15) return IsSupportedFirmware(family) ? 92 : 83;
    return kSteps[area];
}

QList<DownloadRequest> BuildDownloadRequests(int area, const QString& family) {
    return Build(area, family);
}

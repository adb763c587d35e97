/*
 * Turns the buttons of the login and passcode change dialogs into outcomes: a message label,
 * whether to close, and whether to clear the box. The length test runs on the text as typed; only
 * after it passes are the outer blanks trimmed and the passcode handed to the login state.
 */
#include "app/CCLoginRules.h"

#include "core/DeviceString.h"
#include "core/modDecimalThousand.h"
#include "model/clsCCLoginInfo.h"

namespace {
constexpr int kPasscodeLength = 6;
}

PasscodeOutcome CCLoginRules::Ok(const QString& typed) {
    // Cleared before any test, so even a refused OK leaves the cancel flag off.
    gblnLoginCancel = false;
    PasscodeOutcome outcome;
    if (typed.size() != kPasscodeLength) {
        outcome.messageId = QStringLiteral("00000057");
        return outcome;
    }
    if (GetCCLoginInfoObject()->CheckPasscode(TrimBlanks(typed))) {
        outcome.close = true;
        return outcome;
    }
    outcome.messageId = QStringLiteral("00000021");
    outcome.clearBox = true;
    return outcome;
}

void CCLoginRules::Cancel() {
    gblnLoginCancel = true;
}

PasscodeOutcome ChangePasscodeRules::Ok(const QString& oldPasscode, const QString& newPasscode,
                                        const QString& confirmation) {
    PasscodeOutcome outcome;
    if (oldPasscode.size() != kPasscodeLength || newPasscode.size() != kPasscodeLength ||
        confirmation.size() != kPasscodeLength) {
        outcome.messageId = QStringLiteral("00000057");
        return outcome;
    }
    const QString newTrimmed = TrimBlanks(newPasscode);
    // Compared after trimming, so " 12345" and "12345 " both pass the six-character test and then
    // match as "12345".
    if (newTrimmed != TrimBlanks(confirmation)) {
        outcome.messageId = QStringLiteral("00000128");
        return outcome;
    }
    // A failed save sets no message here and keeps the dialog open.
    if (GetCCLoginInfoObject()->SavePasscodeFile(newTrimmed, TrimBlanks(oldPasscode))) {
        outcome.messageId = QStringLiteral("00000022");
        outcome.close = true;
    }
    return outcome;
}

QString ChangePasscodeRules::NewPasscodeLeft(const QString& text, bool cancelPressed) {
    if (cancelPressed) return QString();
    double value = 0;
    // Passes only a text that parses as a number; an empty box or any other text gets 00000026.
    if (!text.isEmpty() && TextToDouble(text, &value)) return QString();
    return QStringLiteral("00000026");
}

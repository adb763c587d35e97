#include "app/SecurityRules.h"

#include "model/clsSetUpLoginInfo.h"
#include "model/clsUser1.h"
#include "model/clsUser2.h"
#include "model/clsUser3.h"

namespace {

constexpr int kPasscodeLength = 6;
const QString kPasscodeConfirmed = QStringLiteral("00000044");
const QString kConfirmationDiffers = QStringLiteral("00000045");
const QString kPasscodeEmpty = QStringLiteral("00000056");
const QString kPasscodeLength6 = QStringLiteral("00000057");

clsSetupUser* User(int user) {
    switch (user) {
        case 1:
            return gobjUser1.get();
        case 2:
            return gobjUser2.get();
        case 3:
            return gobjUser3.get();
        default:
            return nullptr;
    }
}

}  // namespace

QString SecurityRules::StoredPasscode(int user) {
    const clsSetupUser* object = User(user);
    return object ? object->GetPasscode() : kNoPasscode;
}

QString SecurityRules::Shown(const QString& passcode) {
    return passcode == kNoPasscode ? QString() : passcode;
}

void SecurityRules::Load() {
    m_cancelPressed = false;
    m_loggedIn = GetSetUpLoginInfoObject()->GetCurrentUser();
    m_boxes.Clear();
    for (int user = 1; user <= 3; ++user) {
        m_loaded[user - 1] = StoredPasscode(user);
        m_accepted[user - 1] = m_loaded[user - 1];
        m_boxes[BoxName(user)].Show(Shown(m_loaded[user - 1]));
    }
    m_loadedLists[0] = gobjUser2 ? gobjUser2->GetAssignments() : Assignments{};
    m_loadedLists[1] = gobjUser3 ? gobjUser3->GetAssignments() : Assignments{};
    m_working = m_loadedLists;
    m_shown = 2;
}

bool SecurityRules::BoxEnabled(int user) const {
    return m_loggedIn == 1 || (m_loggedIn == user && user >= 2 && user <= 3);
}

QString SecurityRules::BoxText(int user) const {
    if (user < 1 || user > 3 || !BoxEnabled(user)) return QString();
    return Shown(m_loaded[user - 1]);
}

void SecurityRules::StoreShown(const Assignments& boxes) {
    // A box shows only whether a value is 1: a value it shows unchanged keeps its stored form
    // (a 2 or a -1 from the file stays as it is until its box is ticked or cleared).
    Assignments& list = m_working[Index(m_shown)];
    for (size_t i = 0; i < list.size(); ++i)
        if ((boxes[i] == 1) != (list[i] == 1)) list[i] = boxes[i];
}

bool SecurityRules::BoxChanged(int user, const QString& text) const {
    return m_boxes.Changed(BoxName(user), text);
}

const SecurityRules::Assignments& SecurityRules::SwitchUser(int user, const Assignments& boxes) {
    StoreShown(boxes);
    m_shown = user == 3 ? 3 : 2;
    return m_working[Index(m_shown)];
}

SecurityOutcome SecurityRules::PasscodeLeft(int user, const QString& text,
                                            const Confirmation& confirm) {
    if (m_cancelPressed) {
        if (user >= 1 && user <= 3) m_boxes[BoxName(user)].Pass();
        return {};
    }
    return CheckPasscode(user, text, confirm);
}

std::optional<int> SecurityRules::UncheckedPasscode(const std::array<QString, 3>& boxes) const {
    for (int user = 1; user <= 3; ++user) {
        const QString& text = boxes[user - 1];
        // An empty box is OK's own to refuse (or, for another user 2 or 3, no passcode); the
        // passcode as loaded or as last confirmed needs no confirmation.
        if (!BoxEnabled(user) || text.isEmpty()) continue;
        if (text == Shown(m_loaded[user - 1]) || text == m_accepted[user - 1]) continue;
        return user;
    }
    return std::nullopt;
}

SecurityOutcome SecurityRules::CheckPasscode(int user, const QString& text,
                                             const Confirmation& confirm) {
    SecurityOutcome outcome;
    if (user < 1 || user > 3) return outcome;
    EntryState& box = m_boxes[BoxName(user)];
    // A refusal shows its message; the focus goes back to the box.
    const auto refuse = [&](const QString& message) {
        outcome.messages << message;
        outcome.focusBack = true;
        box.Refuse(text, message);
        return outcome;
    };
    box.Pass();
    const int i = user - 1;
    // A box holding the passcode as loaded was not changed: nothing to check, whatever it holds.
    if (!BoxChanged(user, text)) return outcome;
    if (user == 1) {
        if (text.isEmpty()) return refuse(kPasscodeEmpty);
    } else if (text.isEmpty()) {
        // Another user's box left empty: that user will have no passcode. Users 2 and 3 hear
        // that their own must have six digits, and OK tells them again that it is empty.
        if (m_loggedIn != user) return outcome;
        outcome.messages << kPasscodeLength6;
        outcome.boxText = QString();
        outcome.focusBack = true;
        return outcome;
    }
    if (text.size() != kPasscodeLength) {
        outcome.boxText = QString();
        return refuse(kPasscodeLength6);
    }
    if (text == m_accepted[i]) return outcome;
    const std::optional<QString> confirmation = confirm ? confirm() : std::nullopt;
    if (confirmation && *confirmation == text) {
        outcome.messages << kPasscodeConfirmed;
        m_accepted[i] = *confirmation;
        return outcome;
    }
    if (confirmation) {
        outcome.messages << kConfirmationDiffers;
        outcome.boxText = Shown(user == 1 ? StoredPasscode(1) : m_accepted[i]);
    } else {
        outcome.boxText = Shown(StoredPasscode(user));
    }
    outcome.focusBack = user != 1;
    return outcome;
}

bool SecurityRules::IsSecurityModified(const std::array<QString, 3>& boxes) const {
    if (m_working != m_loadedLists) return true;
    for (int user = 1; user <= 3; ++user) {
        if (!BoxEnabled(user)) continue;
        QString value = boxes[user - 1];
        // An empty box of user 2 or 3 stands for no passcode.
        if (user != 1 && value.isEmpty()) value = kNoPasscode;
        if (value != m_loaded[user - 1]) return true;
    }
    return false;
}

SecurityOutcome SecurityRules::Ok(const Assignments& checkBoxes,
                                  const std::array<QString, 3>& boxes) {
    SecurityOutcome outcome;
    StoreShown(checkBoxes);
    if (CheckFailed()) return outcome;
    if (!IsSecurityModified(boxes)) {
        outcome.close = true;
        return outcome;
    }
    auto fits = [](const QString& passcode, bool mayBeNone) {
        return passcode.size() == kPasscodeLength || (mayBeNone && passcode == kNoPasscode);
    };
    // Only a box whose text was changed is judged; an untouched one is written back as loaded.
    auto refused = [&](int user, const QString& passcode, bool mayBeNone) {
        return BoxChanged(user, boxes[user - 1]) && !fits(passcode, mayBeNone);
    };
    auto emptied = [&](int user) {
        return BoxChanged(user, boxes[user - 1]) && boxes[user - 1].isEmpty();
    };
    if (m_loggedIn == 2 || m_loggedIn == 3) {
        const QString own = boxes[m_loggedIn - 1];
        if (emptied(m_loggedIn)) {
            outcome.messages << kPasscodeEmpty;
            return outcome;
        }
        if (refused(m_loggedIn, own, false)) {
            outcome.messages << kPasscodeLength6;
            return outcome;
        }
        if (clsSetupUser* user = User(m_loggedIn)) user->ChangePasscode(own);
    } else if (m_loggedIn == 1) {
        if (emptied(1)) {
            outcome.messages << kPasscodeEmpty;
            return outcome;
        }
        const QString second = boxes[1].isEmpty() ? kNoPasscode : boxes[1];
        const QString third = boxes[2].isEmpty() ? kNoPasscode : boxes[2];
        if (refused(1, boxes[0], false) || refused(2, second, true) || refused(3, third, true)) {
            outcome.messages << kPasscodeLength6;
            return outcome;
        }
        if (gobjUser1) gobjUser1->ChangePasscode(boxes[0]);
        if (gobjUser2) {
            gobjUser2->ChangePasscode(second);
            gobjUser2->ChangeAssignments(m_working[0]);
        }
        if (gobjUser3) {
            gobjUser3->ChangePasscode(third);
            gobjUser3->ChangeAssignments(m_working[1]);
        }
    }
    outcome.close = true;
    return outcome;
}

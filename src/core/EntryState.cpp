/*
 * Implements the per-box entry state and its name-keyed collection. Show moves the reference text
 * and the focus-in text together and clears any refusal, while Refuse and Pass only set or clear
 * the refusal. The comparisons in the header all read these fields.
 */
#include "core/EntryState.h"

#include <algorithm>

// Only activation, popup and menu-bar reasons count as not the user's move. Every other reason,
// Qt::OtherFocusReason included, counts as one.
bool IsUserFocusMove(Qt::FocusReason reason) {
    switch (reason) {
        case Qt::ActiveWindowFocusReason:
        case Qt::PopupFocusReason:
        case Qt::MenuBarFocusReason:
            return false;
        default:
            return true;
    }
}

void EntryState::Show(const QString& text, const QVariant& value) {
    m_shownText = text;
    m_shownValue = value;
    m_focusText = text;
    // A shown text is never a refused one, so showing also passes.
    Pass();
}

void EntryState::FocusIn(const QString& text) {
    m_focusText = text;
}

void EntryState::Refuse(const QString& text, const QString& message) {
    m_refused = true;
    m_refusedText = text;
    m_message = message;
}

void EntryState::Pass() {
    m_refused = false;
    m_refusedText.clear();
    m_message.clear();
}

const EntryState* EntryStates::Find(const QString& box) const {
    const auto it = m_states.constFind(box);
    return it == m_states.constEnd() ? nullptr : &*it;
}

bool EntryStates::Changed(const QString& box, const QString& text) const {
    const EntryState* state = Find(box);
    // A box the sheet never showed is never reported as changed.
    return state && state->Changed(text);
}

QStringList EntryStates::Refused() const {
    QStringList names;
    for (auto it = m_states.constBegin(); it != m_states.constEnd(); ++it) {
        if (it->IsRefused()) names.append(it.key());
    }
    // The names are sorted because QHash iteration order is arbitrary.
    std::sort(names.begin(), names.end());
    return names;
}

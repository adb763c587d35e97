#pragma once
// The messages of a window row that runs twice: offscreen, where the fake platform records them,
// and on the virtual screen with the program's own message boxes (RealMessageBoxes), where the
// control that has the focus behind each message is recorded too (FocusBehindMessages).

#include <QtTest>
#include <functional>
#include <optional>

#include "FocusBehindMessages.h"
#include "RealMessageBoxes.h"
#include "TestSupport.h"

class RowMessages {
  public:
    // `real`: the program's own message boxes; else those recorded by `fake`. `offscreenSettle`
    // waits for what a step set off offscreen.
    RowMessages(
        bool real, const FakeMessageBoxes& fake,
        std::function<void()> offscreenSettle = [] { QTest::qWait(50); })
        : m_fake(fake), m_offscreenSettle(std::move(offscreenSettle)) {
        if (real) {
            m_real.emplace();
            m_behind.emplace();
        }
    }

    bool Real() const { return m_real.has_value(); }
    // The texts of the messages shown so far, in order.
    QStringList Texts() const {
        if (m_real) return m_real->texts;
        QStringList texts;
        for (const ShownMessage& m : m_fake.shown) texts << m.text;
        return texts;
    }
    // Waits until the messages a step set off were shown and closed.
    void Settle() const {
        if (m_real)
            RealMessageBoxes::Settle();
        else
            m_offscreenSettle();
    }
    // On the virtual screen, the object names of the controls behind the messages; offscreen,
    // where no message box takes the focus, nothing.
    std::optional<QStringList> Behind() const {
        if (!m_behind) return std::nullopt;
        return m_behind->names;
    }
    // Message boxes that never took the activation (none offscreen).
    int Inactive() const { return m_real ? m_real->inactive : 0; }

  private:
    const FakeMessageBoxes& m_fake;
    std::function<void()> m_offscreenSettle;
    std::optional<RealMessageBoxes> m_real;
    std::optional<FocusBehindMessages> m_behind;
};

#pragma once
// The rules of the sheet's 21 number boxes, without widgets: which keys a box takes, what it
// shows when it receives the focus, and the test it runs when it loses the focus. The window
// hands every focus and key event of the boxes here and carries out the verdict.
//
// The boxes: 15 preset boxes (tab 2, tested against the unit's display patterns), the two relay
// boxes (tab 3, 0 to 9999.99 cut to two decimals), the three delay boxes (tab 5, whole seconds
// 10 to 999) and the advance distance (tab 1, 0 to 127). Typed texts carry the unit's decimal
// symbol (gstrDecimalSymbol); the working values keep "." (see DeviceSheet.h).

#include <QChar>
#include <QString>
#include <optional>

#include "editors/device/DeviceSheet.h"

enum class DeviceBoxKind { None, Preset, Relay, Delay, Advance };

// The kind of a box by its object name.
DeviceBoxKind DeviceBoxKindOf(const QString& box);
// The index of a preset box (PresetBox), or -1.
int PresetBoxIndex(const QString& box);

// Where the focus goes after a passed test, in addition to the move that ended the box's focus.
enum class FocusRoute { None, TabStrip, OK };

struct LostFocusVerdict {
    bool tested = false;          // False: the test did not run (skip mark, Cancel pressed)
    QString message;              // the message to show first; empty for none
    int tab = -1;                 // the tab to show, -1 for none
    bool refocus = false;         // the box takes the focus back
    std::optional<QString> text;  // the box's new text, when it changes
    FocusRoute route = FocusRoute::None;
};

// The text of a "." number with the unit's decimal symbol, and back.
QString ToUnitText(const QString& pointText);
QString ToPointText(const QString& unitText);

class DeviceEntryRules {
  public:
    explicit DeviceEntryRules(clsDeviceSpecificsSheet& sheet) : m_sheet(sheet) {}

    // True when the typed character may enter the box whose whole text is `text`. Backspace
    // always passes.
    bool AcceptKey(const QString& box, QChar key, const QString& text) const;

    // The text a box shows when it receives the focus; nullopt when it keeps its text (the
    // delay and advance boxes).
    std::optional<QString> GotFocus(const QString& box);

    // The test of a box losing the focus with `text` in it. `tabWithoutShift` and `shiftDown`
    // describe the move; `currencyTicked` is chkCurrEnable's tick.
    LostFocusVerdict LostFocus(const QString& box, const QString& text, bool tabWithoutShift,
                               bool shiftDown, bool currencyTicked);

    // The upper bound of the relay boxes as a range message shows it (the PC's decimal symbol).
    static QString RelayUpperBoundText();
    static constexpr float kRelayMaximum = 9999.99f;

  private:
    LostFocusVerdict PresetLostFocus(int box, const QString& text, bool tabWithoutShift,
                                     bool currencyTicked);
    LostFocusVerdict RelayLostFocus(const QString& box, const QString& text, bool tabWithoutShift,
                                    bool shiftDown);
    LostFocusVerdict WholeNumberLostFocus(const QString& box, const QString& text,
                                          bool tabWithoutShift, bool shiftDown);

    clsDeviceSpecificsSheet& m_sheet;
};

// A relay text (unit symbol) as a number in range: nullopt when it is empty, not a number, or
// outside 0 to 9999.99.
std::optional<float> RelayValue(const QString& unitText);
// A whole number typed into a delay or advance box: nullopt when the text is not digits only.
std::optional<int> WholeNumber(const QString& text);

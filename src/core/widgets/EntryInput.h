#pragma once
// One way in for every text that reaches an entry box, whichever way the user puts it there:
// - typed: a key the line edit would take as text, whatever its modifiers (Ctrl+Alt, AltGr, Alt,
//   Meta), and an input method's commit;
// - pasted: the paste keys (Ctrl+V, Shift+Insert; Ctrl+Shift+Insert pastes the selection), the
//   context menu's Paste, a middle-click paste of the X11 selection, a drop.
// Control characters never become part of the box's text: they are dropped from the typed text
// and from the two ends of a pasted or dropped one or of an input method's commit of several
// characters, and a paste, drop or such commit holding one inside is refused whole (PastedText).
// A paste refused (by that or by the box's own rule) and a refused commit leave the box's text,
// selection and caret as they were; a refused middle-click or drop has moved the caret. Keys
// without text (Backspace, Delete, the arrows, the editing shortcuts) reach the box as they are,
// and a text the program sets is shown whole.

#include <QString>
#include <functional>

#include "core/EntryFilters.h"

class QLineEdit;

struct EntryInputRoutes {
    // A typed character (two code units for a surrogate pair), one at a time: a key's text or an
    // input method's commit of several characters goes this way character by character. None:
    // each character reaches the box as a plain key press (no Ctrl, Alt or Meta), so the key
    // filters of the box and of its sheet see it as they see any typed key; a key of one
    // character without those modifiers goes its way untouched.
    std::function<void(const QString& character)> type;
    // A paste or a drop (PastedText has taken it), in place of the selection (a drop has put the
    // caret where it lands).
    // None: QLineEdit::insert, through the box's validator and maximum length.
    std::function<void(const QString& pasted)> paste;
};

// Installs the routes on `box` (they live as long as the box). They see the box's events before
// the event filters installed on it earlier.
void RouteEntryInput(QLineEdit* box, EntryInputRoutes routes = {});

// Types `inserted` into `box` in place of its selection, through `filter` and the typing limit
// `maxLength` (TypeIntoBox): taken whole, or not at all. True when taken; the box then reports
// the edit (textEdited) as it does a key.
bool TypeIntoLineEdit(QLineEdit* box, const QString& inserted, const BoxKeyFilter& filter,
                      int maxLength);

// The routes of a box whose rule is a key filter and a typing limit: a typed character and a
// paste alike go through TypeIntoLineEdit, so a paste is taken whole when every character of it
// would have been taken as typed, within the limit, and not at all otherwise.
EntryInputRoutes KeyFilterRoutes(QLineEdit* box, BoxKeyFilter filter, int maxLength);

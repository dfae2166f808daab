#pragma once
// QTest leaves Qt's record of held keys and buttons as the last event it
// sent had them: a click or key click with a modifier leaves the modifier
// held (the modifier's release carries it, as the window system's does),
// and a double click leaves its button held (only the double-click event is
// sent). The window reads that record (Shift on a command, Ctrl on a
// click), so a test lets go once its modified clicks are done.

#include <QPoint>
#include <string>
#include <vector>

class QWidget;

namespace glx::test {

// Releases every mouse button and modifier key Qt records as held (sent to
// a widget of its own, so that no window of the test reacts); returns what
// was held, e.g. "Shift held".
std::vector<std::string> LetGoOfInput();

// A left double click at pos, then the button let go as a user's would be
// (sent apart from widget, which the double click may have hidden).
void DoubleClick(QWidget* widget, QPoint pos);

}  // namespace glx::test

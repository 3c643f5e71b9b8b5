// What every track strip does with the gestures its kinds share: the solo,
// mute and insert-effect switches, stepping the program name, typed pan,
// the output menu, the utility pull-down and the program browser it opens.
// The strips keep their own controls and tables and call these with the
// track they edit.
#pragma once

class CN6Host;
class CWynCtrlSwitch;
class CWynPopupMenu;
class CWynWindow;

class CN6StripGestures {
public:
    // The bit a switch's report carries while it is pressed.
    static constexpr int kPressed = static_cast<int>(0x80000000u);

    // A press of a two-state switch showing `shown` turns param over; the
    // release and other reports change nothing.
    static void ToggleOnPress(CN6Host* model, long track, long param, int reported, int shown);
    // The name display stepped to program `number`: the track loads it.
    static void StepProgram(CN6Host* model, long track, int number, int shown);
    // Typed pan ("L 10", "C", "R15"); text that is no pan changes nothing.
    static void TypePan(CN6Host* model, long track, const char* text);
    // The output menu of param at (x, y) with the current bus ticked; a
    // different choice goes to the model. Answers the bus stored, else -1.
    static int ChooseOutput(CN6Host* model, long track, long param, CWynPopupMenu* menu, CWynWindow* window,
                            int x, int y);
    // The utility menu at (x, y) with the pull-down lit while it is open;
    // the chosen item's position, -1 for none.
    static int ChooseUtility(CWynCtrlSwitch* pullDown, CWynPopupMenu* menu, CWynWindow* window, int x, int y,
                             int items);
    // The browser of type; withStatus: filtered to the category and
    // character of statusTrack's program.
    static void ShowBrowser(CN6Host* model, long type, bool withStatus, long statusTrack);
};

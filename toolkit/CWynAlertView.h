// The look and geometry of a message box: an icon by kind on the left, the
// bold main message and the explanation below it (both wrapped), and one
// to three buttons along the bottom right, the default one lit. Drawn into
// a bitmap, which the X11 alert window shows and the tests compare.
#pragma once

#include <string>
#include <vector>

#include "platform/WynSystem.h"

class CWynBmp;

struct tagWynAlert {
    std::string message;      // bold, first
    std::string explanation;  // below it
    long type;                // 0 OK; 1 OK, Cancel; 2 Yes, No; other OK, Cancel, Other
    long icon;                // 1 plain, 2 note, 3 caution, 4 stop; other: by type
};

class CWynAlertView {
public:
    enum Kind { kPlain = 1, kNote = 2, kCaution = 3, kStop = 4 };
    enum : int { kWidth = 400, kMargin = 18, kIconSize = 32, kButtonHeight = 22, kLineHeight = 11 };

    struct Button {
        std::string caption;
        int number;  // the result: 1 default, 2 cancel, 3 other
        tagWynRect rect;
    };

    explicit CWynAlertView(const tagWynAlert& alert);

    // The alert kind that the icon and type give.
    static Kind KindOf(long type, long icon);
    // The buttons' captions and numbers by type, in their order from the right.
    static std::vector<Button> ButtonsOf(long type);

    int GetWidth() const { return kWidth; }
    int GetHeight() const { return m_iHeight; }
    Kind GetKind() const { return m_eKind; }
    const std::vector<Button>& GetButtons() const { return m_aButtons; }
    // The button number under a point of the view, 0 for none.
    int ButtonAt(int x, int y) const;
    // What Escape (and closing the window) answers: the cancel button when
    // there is one, else the default.
    int GetCancelNumber() const { return m_aButtons.size() > 1 ? 2 : 1; }

    // pressed: the number of the button held down, 0 none.
    void Render(CWynBmp* bmp, int pressed) const;

private:
    static std::vector<std::string> Wrap(const std::string& text, int width, bool bold);

    tagWynAlert m_mAlert;
    Kind m_eKind;
    std::vector<Button> m_aButtons;
    std::vector<std::string> m_aMessageLines, m_aExplanationLines;
    int m_iTextLeft;
    int m_iHeight;
};

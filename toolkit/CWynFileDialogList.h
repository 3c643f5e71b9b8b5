// The file dialog's list of folders and files: the toolkit's list drawn
// whole at every change, rows in the toolkit's proportional text with an
// icon each, the selected row lit in amber, corner marks while it has the
// keyboard, and a line of its own in place of the rows when there is
// nothing to list (an empty or unreadable folder). A click gives it the
// keyboard; what the keys do is the dialog's.
#pragma once

#include <string>

#include "toolkit/CWynCtrlWholeList.h"

class CWynFileDialogList : public CWynCtrlWholeList {
public:
    // Shown, centred, while the list has no items; a second line below it.
    void SetEmptyText(const std::string& text, const std::string& detail);

    using CWynCtrlList::DrawCell;
    void DrawCell(CWynOffscreenContext* ctx, CWynCtrlListItem* item, int index, int width,
                  int height) override;

protected:
    void DrawOver(CWynDrawContext* ctx) override;

private:
    std::string m_sEmpty, m_sDetail;
};

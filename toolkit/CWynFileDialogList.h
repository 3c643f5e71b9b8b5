// The file dialog's list of folders and files: the framework's list with
// rows drawn in the toolkit's proportional text, an icon each, the
// selected row lit in amber, and a line of its own in place of the rows
// when there is nothing to list (an empty or unreadable folder).
#pragma once

#include <string>

#include "editor/controls/CPaxCtrlList.h"

class CWynFileDialogList : public CPaxCtrlList {
public:
    // Shown, centred, while the list has no items; a second line below it.
    void SetEmptyText(const std::string& text, const std::string& detail);

    void Draw(CWynDrawContext* ctx) override;
    using CWynCtrlList::DrawCell;
    void DrawCell(CWynOffscreenContext* ctx, CWynCtrlListItem* item, int index, int width,
                  int height) override;

private:
    std::string m_sEmpty, m_sDetail;
};

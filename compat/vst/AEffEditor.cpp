/*
 * Supplies the default editor: open and close only record the parent window and the open state,
 * and getRect offers no rectangle.
 */
#include "compat/vst/AEffEditor.h"

AEffEditor::AEffEditor(AudioEffect* e) : effect(e), systemWindow(nullptr), opened(false) {}

AEffEditor::~AEffEditor() = default;

bool AEffEditor::getRect(vst::ERect** rect) {
    if (rect) *rect = nullptr;
    return false;
}

bool AEffEditor::open(void* ptr) {
    systemWindow = ptr;
    opened = true;
    return true;
}

void AEffEditor::close() {
    systemWindow = nullptr;
    opened = false;
}

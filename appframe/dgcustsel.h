// DGCustSel: a multiple selection from a list of texts, modal in its
// constructor; selectItems runs it and hands back the chosen indexes.
#pragma once

#include "platform/views/controls.h"
#include "platform/views/dialog.h"

class DGCustSel : public Dialog {
public:
    enum : int { ListId = 100, PromptId = 101, OkId = 102, CancelId = 103 };

    // title: the caption; texts: ended by a null pointer, shown in order.
    DGCustSel(const char* title, const char* const* texts, Window* owner);
    // The class registry's creator: no window.
    DGCustSel();

    int command(int id, int notification) override;

    MultiListBox list;
    TextBox prompt;
    PushButton okButton;
    PushButton cancelButton;
    int result = 0; // 1 after OK, 0 after Cancel
};

// Writes the indexes of the chosen texts, in list order, at most maxCount
// of them; returns how many were written (0 after Cancel).
int selectItems(const char* title, const char* const* texts, int* indexes, int maxCount, Window* owner);

#pragma once
// The scripted dialog seam as form tests want it: installed for the test's lifetime, and any
// unexpected dialog or unused answer is a GoogleTest failure naming the dialog.
#include "platform/ui/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace kelto::ui {

class StrictDialogs : public ScriptedDialogs {
public:
    StrictDialogs() : previous_(setDialogs(this))
    {
        onUnexpected = [](const QString& why) { ADD_FAILURE() << why.toStdString(); };
    }
    ~StrictDialogs() override { setDialogs(previous_); }

private:
    Dialogs* previous_;
};

}  // namespace kelto::ui

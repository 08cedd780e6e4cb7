// What the shell's tests share: the playback step that expects a message,
// an application base that only opens and closes data bases, and a data
// base made and filled as a program leaves one.
#pragma once

#include "appframe/obapplview.h"
#include "platform/core/scripteduser.h"
#include "support/testsupport.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

inline std::string expectStep(const std::string& text) { return "expect " + ScriptedUser::quote(text) + "\n"; }

class Opener : public OBApplView {
public:
    explicit Opener(const std::string& name) : OBApplView(name.c_str(), nullptr) { noRestart = true; }
};

inline void makeDataBase(const std::string& path, const std::function<void()>& fill = {}) {
    ScriptedSession quiet("");
    Opener maker(path);
    maker.openDataBase();
    ASSERT_TRUE(maker.isDataBaseOpen());
    if (fill) fill();
    maker.closeDataBase();
}

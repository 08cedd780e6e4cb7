#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/vektest-XXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back(0);
    if (!mkdtemp(buf.data())) {
        ADD_FAILURE() << "cannot make a temporary folder";
        path_ = tmpl;
        return;
    }
    path_ = buf.data();
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

ScopedEnv::ScopedEnv(const std::string& name, const std::optional<std::string>& value) : name_(name) {
    if (const char* v = std::getenv(name.c_str())) old_ = v;
    if (value)
        setenv(name.c_str(), value->c_str(), 1);
    else
        unsetenv(name.c_str());
}

ScopedEnv::~ScopedEnv() {
    if (old_)
        setenv(name_.c_str(), old_->c_str(), 1);
    else
        unsetenv(name_.c_str());
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::vector<unsigned char> readBytes(const std::string& path) {
    std::string s = readFile(path);
    return std::vector<unsigned char>(s.begin(), s.end());
}

ScriptedSession::ScriptedSession(const std::string& script) {
    std::string error;
    user_ = ScriptedUser::fromText(script, error);
    if (!user_) {
        ADD_FAILURE() << "playback script: " << error;
        user_ = ScriptedUser::fromText("", error);
    }
    user_->setFailHandler([this](const std::string& why) {
        failures_.push_back(why);
        ADD_FAILURE() << "playback: " << why;
    });
    previous_ = setUserInterface(user_.get());
}

ScriptedSession::~ScriptedSession() { setUserInterface(previous_); }

std::vector<std::string> messageLines(const ScriptedSession& session) {
    std::vector<std::string> m;
    for (const std::string& line : session.transcript())
        if (line.rfind("message ", 0) == 0) m.push_back(line);
    return m;
}

std::string okSteps(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "ok\n";
    return s;
}

std::string sourceDir() {
    const char* d = std::getenv("VEK_SOURCE_DIR");
    return d && *d ? d : VEK_TEST_SOURCE_DIR;
}

std::string binaryDir() {
    const char* d = std::getenv("VEK_BINARY_DIR");
    return d && *d ? d : VEK_TEST_BINARY_DIR;
}

// Makes the template data base of new data bases (vek.000) at build time,
// with the shell's own build of a data base from the installation files,
// on no screen and with nobody to answer:
//
//   vek_maketemplate <installation directory> <output file>
//
// Every message goes to stderr and fails the run, so that a missing or
// damaged installation file stops the build. The data base is built under
// a name of its own beside the output and renamed only when complete: a
// half-made template never stands. The settings go to a scratch Windows
// directory, so no user's VEK.INI is touched.
#include "vek/vekmain.h"

#include "platform/core/userio.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class BuildUser : public DecliningUser {
public:
    int messageBox(const std::string& text, const std::string& caption, unsigned style) override {
        std::fprintf(stderr, "vek_maketemplate: %s%s%s\n", caption.c_str(), caption.empty() ? "" : ": ",
                     text.c_str());
        ++messages;
        return messageBoxDefault(style);
    }
    int runDialog(DialogDriver&) override {
        ++messages;
        return IDCANCEL;
    }

    int messages = 0;
};

int fail(const std::string& why) {
    std::fprintf(stderr, "vek_maketemplate: %s\n", why.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) return fail("usage: vek_maketemplate <installation directory> <output file>");
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path output = fs::absolute(argv[2], ec);
    if (ec) return fail(std::string("no such output path: ") + argv[2]);
    const std::string building = output.string() + ".part";

    std::string scratch = (fs::temp_directory_path(ec) / "vek-template-XXXXXX").string();
    if (ec || !::mkdtemp(scratch.data())) return fail("cannot make a scratch folder for the settings");
    ::setenv("VEK", argv[1], 1);
    ::setenv("VEK_WINDIR", scratch.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::unsetenv("VEK_PLAYBACK");
    // Qt wants a runtime folder of the user's own; the scratch folder is one.
    if (!std::getenv("XDG_RUNTIME_DIR")) ::setenv("XDG_RUNTIME_DIR", scratch.c_str(), 1);

    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    int status = 0;
    {
        QApplication app(qtArgc, qtArgv);
        BuildUser user;
        UserInterface* previous = setUserInterface(&user);
        {
            VEKMain shell("", nullptr);
            const int built = shell.buildDataBaseFile(building);
            if (!built || user.messages != 0) status = 1;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setUserInterface(previous);
    }
    fs::remove_all(scratch, ec);

    if (status == 0) {
        fs::rename(building, output, ec);
        if (ec) status = fail("cannot rename " + building + " to " + output.string() + ": " + ec.message());
    } else {
        fail("no template made: " + output.string());
    }
    if (status != 0) fs::remove(building, ec);
    return status;
}

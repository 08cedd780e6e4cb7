// The water-sample file of the chemistry program on the frame, over a copy
// of the template data base: the standard "Chemistry" class, or a class of
// a structure a test writes, with the installation's conversion table.
#pragma once

#include "../dataprog/frame_fixture.h"

#include "ionra/chemistry.h"
#include "ionra/forionra.h"
#include "ionra/ionrafile.h"
#include "objbase/obasexfile.h"

#include <sstream>
#include <utility>

// One line of a structure text: the name in columns 1 to 20, then words.
inline std::string structureLine(const std::string& name, const std::string& words) {
    std::string line = name;
    line.resize(20, ' ');
    return line + words + "\r\n";
}

class IonraTest : public FrameTest {
protected:
    // The frame on the data class, its file replaced by the sample file.
    void openSamples(const char* dataClass = "Chemistry") {
        open(dataClass);
        ASSERT_TRUE(editor->dataFile()) << dataClass;
        const int32_t ref = editor->dataFile()->ref;
        editor->closeFile();
        samples = new IonraFile(ref, editor.get());
        editor->setFile(samples);
        settle();
    }
    // A data class of the structure text with an entry form of data fields
    // of the names given.
    void makeClass(const char* name, const std::string& structure, std::initializer_list<const char*> formFields) {
        open(nullptr);
        const int32_t form = storeForm((std::string("EntryForm.") + name).c_str(), formFields);
        ASSERT_GT(form, 0);
        std::istringstream in(structure);
        std::unique_ptr<OBaseXFile> file(OBaseXFile::fromStructureText(in, name));
        ASSERT_TRUE(file);
        ObjRef formRef(form);
        file->setForm(&formRef);
        ASSERT_EQ(saveObjectAs(name, *file), 1);
        file.reset();
        editor.reset();
        settle();
    }
    IonraFile& ionra() { return *samples; }

    // A new sample of the well with values typed in the unit shown; the
    // derived values computed.
    void sample(const char* well, std::initializer_list<std::pair<const char*, const char*>> values) {
        ionra().clearRecord();
        ionra().keyField->setText(well);
        if (ionra().master && ionra().master->keyField) ionra().master->keyField->setText(well);
        for (const auto& [name, text] : values)
            ASSERT_TRUE(ionra().setValue(name, text)) << name << " " << text;
        ionra().computeDerived();
    }
    ForIonra* chemistry(const char* name) { return dynamic_cast<ForIonra*>(ionra().field(name)); }
    // The text of a field of the sample file, and what its form field shows.
    std::string value(const char* name) {
        Format* f = ionra().field(name);
        return f ? trim(f->text()) : "(no field)";
    }
    std::string shown(const char* name) {
        DataField* d = ionra().dataField(name);
        return d ? trim(d->value()) : "(no field)";
    }

    IonraFile* samples = nullptr;
};

// The chemistry program itself on the data class; it never starts the shell.
class TestChemistry : public Chemistry {
public:
    TestChemistry(const char* dataBase, char** arguments) : Chemistry(dataBase, arguments) { noRestart = true; }
};

class ChemistryTest : public IonraTest {
protected:
    void TearDown() override {
        program.reset();
        IonraTest::TearDown();
    }
    void start(const char* dataClass = "Chemistry") {
        char* args[] = {const_cast<char*>(dataClass), nullptr};
        program = std::make_unique<TestChemistry>(dbPath.c_str(), args);
        program->show();
        settle();
        samples = program->samples();
    }
    // The command as the menu runs it, the popup opened first.
    void command(int number) {
        program->menuOpened();
        ASSERT_TRUE(program->menu()->isEnabled(number)) << number;
        program->runCommand(number);
        settle();
    }
    bool enabled(int number) {
        program->menuOpened();
        return program->menu()->isEnabled(number);
    }

    std::unique_ptr<TestChemistry> program;
};

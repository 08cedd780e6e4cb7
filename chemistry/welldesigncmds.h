// WellDesignCommands: the log design a program works with and the commands
// on it that the program binds to its menu: New, Old, Edit, Save and Save
// As, designs kept in the directory "CH_WL_DESIGN", and the design in use
// kept as "_Well_Design_Last" from one run to the next.
//
// The design in use is always an object of its own: a design loaded from
// the directory or from "_Well_Design_Last" is copied, so that a named
// design changes only when it is saved. Old makes the loaded design's name
// the current one, so Save stores it back where it came from.
//
// The concentration-time program keeps its designs under names of its own
// and edits them in its own dialog: both are given at construction.
#pragma once

#include "chemistry/ionrawelldesign.h"

#include <memory>
#include <string>
#include <vector>

class Window;

class WellDesignCommands {
public:
    static constexpr const char* kDirectory = "CH_WL_DESIGN";
    static constexpr const char* kLast = "_Well_Design_Last";
    static constexpr const char* kDefinition = "Ionra_Conc_Depth_Tab";
    // The longest design name.
    static constexpr int kMaxName = 50;

    // Where a program keeps its designs, and the table definition a loaded
    // design is adapted to.
    struct Names {
        const char* directory;
        const char* last;
        const char* definition;
    };
    static constexpr Names kDepthNames = {kDirectory, kLast, kDefinition};
    // The design dialog; the design is written back afterwards.
    using Editor = void (*)(IonraWellDesign& design, bool epm, Window* owner);

    // The fields of the program's table definition, "Depth" first. Without
    // an editor the depth log's dialog edits (IonraWellDesign::edit).
    explicit WellDesignCommands(std::vector<std::string> fieldNames, Names names = kDepthNames,
                                Editor editor = nullptr);

    // At start: "_Well_Design_Last", adapted to the table definition, when
    // it holds a design.
    void loadLast();
    // At exit: the design in use, written, as "_Well_Design_Last".
    void storeLast();

    // New Log Design: a design made from the table, edited.
    void newDesign(bool epm, Window* owner);
    // Old Log Design: a design picked in "CH_WL_DESIGN" ("Load an Existing
    // Log Design"), adapted to the table definition, edited; nothing when
    // the directory is missing or the user cancels.
    void oldDesign(bool epm, Window* owner);
    // Edit Log Design: the design in use, made from the table when none is.
    void editDesign(bool epm, Window* owner);
    // Save Log Design: a copy under "CH_WL_DESIGN." and the current name;
    // nothing without a design or a name.
    void saveDesign();
    // Save Log Design As: a copy under a name picked in "CH_WL_DESIGN"
    // ("Save Log Design"), which becomes the current name: 1 when saved;
    // 0 without a design or when the user cancelled.
    int saveDesignAs(Window* owner);

    // The design in use, made from the table when there is none.
    IonraWellDesign& ensureDesign();

    std::vector<std::string> fieldNames;
    Names names;
    std::unique_ptr<IonraWellDesign> design;
    std::string name;

private:
    void edit(IonraWellDesign& design, bool epm, Window* owner) const;
    // A private copy of the stored design, adapted to the definition; null
    // when it is no design or cannot be read.
    std::unique_ptr<IonraWellDesign> loadCopy(int32_t ref) const;

    Editor editor_ = nullptr;
};

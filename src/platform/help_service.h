#pragma once
// The help pages, installed as HTML with the data files and shown in the
// program's own help browser.

#include <string>

namespace fg {

class HelpService {
public:
    virtual ~HelpService() = default;
    // Shows the help file (by the name the program asks for, e.g. "NIOSH.HLP"),
    // optionally at a topic anchor. Returns false when the page is missing;
    // the caller tells the user.
    virtual bool help_show(const std::string& file, const std::string& topic) = 0;
    virtual void help_close_all() = 0;
};

}  // namespace fg

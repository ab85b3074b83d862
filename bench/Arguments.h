#pragma once
// The command line of a benchmark program: its options, each bound to where
// its value goes, read in one pass. An option is a flag or takes one value,
// the word after it; a number must be a whole number (or, for a double, any
// number) and nothing else.
#include <string>
#include <vector>

namespace bench {

class Arguments {
public:
    Arguments &flag(const char *name, bool &target);
    Arguments &text(const char *name, std::string &target);
    Arguments &number(const char *name, int &target);
    Arguments &number(const char *name, double &target);

    // Sets the targets of the options given; false on an option not
    // declared, one without its value, or a number that is not one.
    bool parse(int argc, char **argv) const;

private:
    struct Option {
        std::string name;
        bool *flag = nullptr;
        std::string *text = nullptr;
        int *integer = nullptr;
        double *real = nullptr;
    };
    std::vector<Option> m_options;
};

} // namespace bench

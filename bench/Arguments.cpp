/*
 * Binds named options to caller variables and fills them from argv in one pass from left to right.
 * Each declaring method appends an Option with exactly one target set and returns the object, so
 * that declarations chain; parse then matches each word by its exact name.
 */
#include "Arguments.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace bench {

Arguments &Arguments::flag(const char *name, bool &target)
{
    m_options.push_back({name, &target, nullptr, nullptr, nullptr});
    return *this;
}

Arguments &Arguments::text(const char *name, std::string &target)
{
    m_options.push_back({name, nullptr, &target, nullptr, nullptr});
    return *this;
}

Arguments &Arguments::number(const char *name, int &target)
{
    m_options.push_back({name, nullptr, nullptr, &target, nullptr});
    return *this;
}

Arguments &Arguments::number(const char *name, double &target)
{
    m_options.push_back({name, nullptr, nullptr, nullptr, &target});
    return *this;
}

namespace {

bool readInt(const char *word, int &target)
{
    char *end = nullptr;
    errno = 0;
    const long value = std::strtol(word, &end, 10);
    // Rejects an empty word, trailing characters ("12abc"), a range error and a long outside int,
    // so "3000000000" fails where long is 64 bits.
    if (end == word || *end || errno || value < INT_MIN || value > INT_MAX)
        return false;
    target = int(value);
    return true;
}

bool readDouble(const char *word, double &target)
{
    char *end = nullptr;
    errno = 0;
    const double value = std::strtod(word, &end);
    if (end == word || *end || errno)
        return false;
    target = value;
    return true;
}

} // namespace

bool Arguments::parse(int argc, char **argv) const
{
    for (int i = 1; i < argc; ++i) {
        const Option *option = nullptr;
        for (const Option &candidate : m_options)
            if (candidate.name == argv[i])
                option = &candidate;
        if (!option)
            return false;
        if (option->flag) {
            *option->flag = true;
            continue;
        }
        if (i + 1 >= argc)
            return false;
        const char *value = argv[++i];
        if (option->text)
            *option->text = value;
        else if (option->integer ? !readInt(value, *option->integer) : !readDouble(value, *option->real))
            return false;
    }
    return true;
}

} // namespace bench

#pragma once
// Loading an engine's run-time module (the web engine's, the media
// engine's). A module file exports one C function that makes a new engine,
// owned by the caller. Each module is loaded once per process, when its engine
// is first needed, and never unloaded: its engines live until the program
// ends.
#include "toolkit/modules/ModuleFile.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace tk {

// What loading an engine's module gives: a way to make engines, or the reason
// there is none.
template <class Engine, class... Args> struct EngineModule {
    std::function<std::unique_ptr<Engine>(Args...)> create;
    QString error;
};

// The exported function `symbol` of the module file at `path`; nullptr, with
// the reason in `error`, when the file cannot be loaded or does not export it.
QFunctionPointer LoadModuleFunction(const QString &path, const char *symbol, QString *error);

// Loads the module file at `path`, whose function `symbol` has the type
// Engine *(*)(Args...).
template <class Engine, class... Args>
EngineModule<Engine, Args...> LoadEngineModule(const QString &path, const char *symbol)
{
    QString error;
    const QFunctionPointer function = LoadModuleFunction(path, symbol, &error);
    if (!function)
        return {nullptr, error};
    const auto factory = reinterpret_cast<Engine *(*)(Args...)>(function);
    return {[factory](Args... args) { return std::unique_ptr<Engine>(factory(args...)); }, QString()};
}

// The module file `fileName` where FindModuleFile finds it, loaded by `load`;
// without one, the reason names where it was looked for.
template <class Module> Module LoadInstalledModule(const QString &fileName, Module (*load)(const QString &path))
{
    QString looked;
    const QString path = FindModuleFile(fileName, &looked);
    if (path.isEmpty())
        return {nullptr, fileName + QStringLiteral(" is in none of ") + looked};
    return load(path);
}

// An engine's module for the whole process: the first Loaded() loads it,
// from the installed module file unless a loader has been set.
template <class Module> class ModuleOnce {
public:
    explicit ModuleOnce(std::function<Module()> installed) : m_installed(std::move(installed)) { }

    const Module &Loaded()
    {
        if (!m_result)
            m_result = m_loader ? m_loader() : m_installed();
        return *m_result;
    }

    // Replaces how the module is loaded (tests, tools that run from
    // elsewhere); nullptr restores the installed module file. Forgets an
    // earlier load's result, so the next Loaded() calls `loader`.
    void SetLoader(std::function<Module()> loader)
    {
        m_loader = std::move(loader);
        m_result.reset();
    }

private:
    std::function<Module()> m_installed;
    std::function<Module()> m_loader;
    std::optional<Module> m_result;
};

} // namespace tk

// Entry point: reads the command line, chooses the back end and runs the program.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/files.hpp"
#include "lang/language.hpp"
#include "platform/headless.hpp"
#include "base/quote.hpp"
#include "platform/key_script.hpp"
#include "screens/help.hpp"
#include "scorm/package.hpp"
#include "shell/earthquake_file.hpp"
#include "shell/options.hpp"
#include "shell/run.hpp"
#include "worksheets/worksheet.hpp"
#ifdef FAULTBLOCK_HAVE_WINDOW
#include "platform/window.hpp"
#endif

namespace {

// Takes the program from its arguments to one of its ends: a printed text, a package, a set of
// worksheets, or an interactive or scripted run. Run parses and checks the options first and
// returns early for the ends that need no run. For a run it then loads the key script, checks the
// output files against the files to be read, prepares the earthquakes and only then makes a back
// end. A bad command line exits with 2, while an exception that reaches main exits with 1.
constexpr int kUsageError = 2;

int UsageError(const std::string& message) {
    std::fprintf(stderr, "faultblock: %s (try --help)\n", message.c_str());
    return kUsageError;
}

// Writes the text on standard output; 1 with a message when it cannot.
int Print(std::string_view text, const base::files::ClosedAtStart& closed) {
    // Stands when standard output was closed at the start: nothing is written then, and the
    // message gives the reason for a bad descriptor.
    int failure = EBADF;
    if (!closed.output) {
        // Cleared so that an older error is not reported as this one. The text may sit in the
        // buffer until fflush, so success is judged only after it; EIO stands in when the failure
        // left no errno.
        errno = 0;
        std::fwrite(text.data(), 1, text.size(), stdout);
        failure = std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : (errno != 0 ? errno : EIO);
    }
    if (failure == 0) return 0;
    std::fprintf(stderr, "faultblock: cannot write to standard output: %s\n", std::strerror(failure));
    return 1;
}

int Run(int argc, char** argv, const base::files::ClosedAtStart& closed) {
    shell::Options options;
    std::string error;
    if (!shell::ParseOptions(argc, argv, options, error)) return UsageError(error);
    // Has to come before the branches below, which dereference the optional.
    if (!options.language) options.language = lang::FromEnvironment();
    // Answered before the options are checked against each other, so --help still prints beside a
    // combination that would be refused. An unknown option is refused earlier, in ParseOptions.
    if (options.showHelp) return Print(shell::FullHelpText(), closed);
    if (options.showVersion) return Print(shell::VersionText(), closed);

    if (!shell::CheckOptionsTogether(options, error)) return UsageError(error);
    if (!shell::CheckResumeFits(options, error)) return UsageError(error);
    // CheckOptionsTogether has already made sure that there is an output directory and that no
    // worksheets are asked for as well.
    if (options.scormSet != 0) {
        if (!base::files::PrepareOutputDirectory(options.outputDir, error)) return UsageError(error);
        return scorm::WritePackage({options.scormSet, options.scorm2004 ? scorm::Version::v2004 : scorm::Version::v1p2,
                                    options.mastery, *options.language},
                                   options.outputDir);
    }
    if (options.worksheetSet != 0) {
        if (!worksheets::PrepareOutput(options.worksheetSet, options.outputDir, options.ballSet, error)) return UsageError(error);
        platform::HeadlessBackend backend;
        return worksheets::WriteWorksheets(backend, options.worksheetSet, *options.language, options.outputDir,
                                           options.practiceMarker, options.ballSet);
    }

    platform::KeyScript script;
    // A "-" means the script comes from standard input. This is tested before loading, because
    // closed.input is the only record that the descriptor was not open at the start.
    if (options.haveKeys && options.keys == "-" && closed.input) {
        return UsageError(std::string("cannot read the key script from standard input: ") + std::strerror(EBADF));
    }
    if (options.haveKeys && !platform::LoadKeyScript(options.keys, script, error)) return UsageError(error);
    // The files the run reads, which no output may overwrite.
    std::vector<shell::InputFile> inputs;
    // A leading @ names a script file: "@demo.txt" is listed as "demo.txt". Other forms name no
    // file to protect.
    if (options.haveKeys && options.keys.starts_with('@')) inputs.push_back({"the key script", options.keys.substr(1)});
    if (const std::string help = screens::FindHelpFile(*options.language); !help.empty()) {
        inputs.push_back({"the help file " + base::Escaped(help, base::kWhole), help});
    }
    if (!options.mechanismsFile.empty()) inputs.push_back({"the mechanisms file", options.mechanismsFile});
    // Needs the loaded script, since the paths of its snapshots are outputs too, and comes before
    // the back end exists, so a clash is reported before the run begins.
    if (!shell::CheckOutputFiles(options, script.snapPaths, inputs, error)) return UsageError(error);
    if (!shell::PrepareEarthquakes(options, error)) return UsageError(error);

    std::unique_ptr<platform::Backend> backend;
    if (options.headless) {
        backend = std::make_unique<platform::HeadlessBackend>();
    } else {
#ifdef FAULTBLOCK_HAVE_WINDOW
        backend = platform::MakeWindowBackend({options.scale, options.fullscreen});
#else
        return UsageError("this build has no window; use --headless");
#endif
    }
    // The script is moved away here, so whatever needs its snapPaths has to come earlier.
    return shell::RunProgram(*backend, options, std::move(script));
}

}  // namespace

int main(int argc, char** argv) {
    // A file size limit makes a write fail with EFBIG, reported like any
    // write error, instead of killing the program with files half written.
    std::signal(SIGXFSZ, SIG_IGN);
    // Has to run before any file is opened: a new file gets the lowest free descriptor, so with
    // standard output closed it could become descriptor 1 and receive the printed text.
    const base::files::ClosedAtStart closed = base::files::FillClosedStandardDescriptors();
    // Whatever escapes the run still ends it with one line.
    try {
        return Run(argc, argv, closed);
    } catch (const std::bad_alloc&) {
        // A fixed text without formatting, as there may be no memory left to build a message. This
        // handler stands first because std::bad_alloc is itself a std::exception.
        std::fputs("faultblock: out of memory\n", stderr);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "faultblock: %s\n", error.what());
    }
    return 1;
}

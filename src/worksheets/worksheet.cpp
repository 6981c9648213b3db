// --worksheet: the practice screens set up off screen, their blocks drawn for
// paper and written into the two documents.
#include "worksheets/worksheet.hpp"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/files.hpp"
#include "base/quote.hpp"

#include "gfx/graph.hpp"
#include "input/services.hpp"
#include "lang/text.hpp"
#include "model/classify.hpp"
#include "model/description.hpp"
#include "model/naming.hpp"
#include "model/practice.hpp"
#include "modes/modes.hpp"
#include "modes/practice_task.hpp"
#include "modes/start.hpp"
#include "platform/signals.hpp"
#include "platform/whole_file.hpp"
#include "model/separation_views.hpp"
#include "scene/scene.hpp"
#include "scene/view_table.hpp"
#include "screens/main_frame.hpp"
#include "model/practice_ball.hpp"
#include "worksheets/ball_sheets.hpp"
#include "worksheets/print_picture.hpp"
#include "worksheets/worksheet_html.hpp"

namespace worksheets {

namespace {

namespace mp = model::practice;

// A read-the-ball set's documents are ball-worksheet-SET.html and ball-answers-SET.html.
std::array<std::string, 2> DocumentPaths(int set, const std::string& dir, bool ball) {
    const std::string number = std::to_string(set);
    const std::string base = (dir.back() == '/' ? dir : dir + "/") + (ball ? "ball-" : "");
    return {base + "worksheet-" + number + ".html", base + "answers-" + number + ".html"};
}
using scene::scene;

// The report's lines for the movement, as the move mode's Enter shows them.
// and the full description of F8.
struct ReportText {
    model::FaultReport report;
    std::array<std::string_view, 3> views{};
    int count = 0;
    model::Description description;
    std::array<std::string_view, model::kDescriptionRows> descriptionViews{};
};

void FormReport(ReportText& r) {
    r.report = model::ReportLines(model::NameMovement(scene.dipAngle, scene.strikeSlip, scene.dipSlip));
    r.count = r.report.count;
    for (int i = 0; i < r.count; ++i) r.views[static_cast<std::size_t>(i)] = r.report.lines[static_cast<std::size_t>(i)].text();
    r.description = model::DescribeFault(scene.dipAngle, scene.strikeSlip, scene.dipSlip, lang::Chosen());
    for (int i = 0; i < r.description.count; ++i) {
        r.descriptionViews[static_cast<std::size_t>(i)] = r.description.Line(i);
    }
}

// The blocks of the screen just drawn, for paper: the scene as the task's
// screen leaves it, in the drawing viewport where it drew.
std::string PrintPictureNow(int task) {
    gfx::ViewPortType view{};
    gfx::getviewsettings(view);
    // TRANSLATORS: the accessible name of a worksheet's picture; $1 is the task's number.
    std::string label(lang::Tr("worksheet", "Task $1: the two blocks"));
    label.replace(label.find("$1"), 2, std::to_string(task));
    return PrintPicture(PrintSceneNow(view.left, view.top), task, label);
}

// One of the two documents on its way to its file.
struct Document {
    std::string path;
    const std::string* text = nullptr;
    platform::WholeFile file;
    bool open = false;
};

std::string CannotWrite(const std::string& path, int code) {
    return "cannot write " + base::Escaped(path, base::kWhole) + ": " + std::strerror(code != 0 ? code : EIO);
}

// Writes both documents beside their names, then puts both in place, so that
// a failure or a signal leaves neither of them (the files that were there
// stay). 0, 1 after a failure (with its message), or the signal's exit code.
int WriteBoth(std::array<Document, 2>& documents, std::string& error) {
    int failure = 0;
    std::size_t failed = 0;
    for (std::size_t i = 0; i < documents.size() && failure == 0; ++i) {
        Document& d = documents[i];
        failed = i;
        failure = platform::OpenWhole(d.path, d.file);
        if (failure != 0) break;
        d.open = true;
        errno = 0;
        if (std::fwrite(d.text->data(), 1, d.text->size(), d.file.stream) != d.text->size() ||
            std::fflush(d.file.stream) != 0) {
            failure = errno != 0 ? errno : EIO;
        }
    }
    const int signalled = platform::signals::PendingExitCode();
    const bool keep = failure == 0 && signalled < 0;
    for (std::size_t i = 0; i < documents.size(); ++i) {
        Document& d = documents[i];
        if (!d.open) continue;
        const int closed = platform::CloseWhole(d.path, d.file, keep);
        if (keep && closed != 0 && failure == 0) {
            failure = closed;
            failed = i;
        }
    }
    if (failure == EINTR && signalled >= 0) return signalled;  // a pipe's wait cut short by the signal
    if (failure != 0) {
        error = CannotWrite(documents[failed].path, failure);
        return 1;
    }
    return signalled < 0 ? 0 : signalled;
}

// The map or the section of a slip-or-separation task, as its screen's panel shows it.
std::string PrintViewNow(const mp::Task& task) {
    const bool map = task.view == scene::NumberOf(scene::View::map);
    const model::SeparationView view =
        map ? model::MapView(scene.marker, scene.Dims(), scene.faultOffset, scene.dipAngle, scene.strikeSlip, scene.dipSlip)
            : model::SectionView(scene.marker, scene.Dims(), scene.faultOffset, scene.dipAngle, scene.strikeSlip, scene.dipSlip);
    std::string label(map ? lang::Tr("worksheet", "Task $1: the map") : lang::Tr("worksheet", "Task $1: the section"));
    label.replace(label.find("$1"), 2, std::to_string(task.number));
    return PrintSeparationView(view, map, 100 + task.number, label);
}

}  // namespace

bool MakeWorksheets(platform::Backend& backend, int set, lang::Language language, std::string& worksheet,
                    std::string& answers, std::string& error, bool marker, bool ball) {
    platform::Install(&backend);
    // The sheets speak the program's language: the pictures' texts, the
    // report, the description and the sheets' own words.
    lang::Choose(language);
    gfx::setcharset(language == lang::Language::en ? gfx::Charset::cp437 : gfx::Charset::utf8);
    modes::SetDisplayHooks();
    input::InitServices();
    gfx::registerdriver();
    gfx::registerfont();
    modes::StartGraphics(modes::GraphicsDirectory());
    modes::SetStartValues();
    screens::DrawMainFrame();
    if (!gfx::graphicsActive()) {
        error = "cannot draw the worksheet's pictures";
        return false;
    }

    mp::TaskSet tasks;
    if (ball) {
        // Drawn from the mechanisms' geometry alone: no screen is needed.
        gfx::closegraph();
        mp::GenerateBallSet(set, tasks);
        worksheet = BallWorksheetHtml(set, tasks);
        answers = BallAnswersHtml(set, tasks);
        return true;
    }
    if (marker) mp::GenerateSeparationSet(set, tasks);
    else mp::GenerateSet(set, tasks);
    std::vector<std::string> pictures(tasks.size());
    std::vector<ReportText> reports(tasks.size());
    const std::string caption = PrintCaption();
    Sheets sheets;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        modes::DrawFirstQuestion(set, tasks[i]);
        pictures[i] = PrintPictureNow(tasks[i].number);
        if (tasks[i].kind == mp::TaskKind::separation) pictures[i] += PrintViewNow(tasks[i]);
        modes::MeasureMovement();
        FormReport(reports[i]);
        const ReportText& r = reports[i];
        sheets[i] = {tasks[i], pictures[i],
                     std::span<const std::string_view>(r.views).first(static_cast<std::size_t>(r.count)),
                     std::span<const std::string_view>(r.descriptionViews)
                         .first(static_cast<std::size_t>(r.description.count)),
                     caption};
    }
    gfx::closegraph();
    worksheet = WorksheetHtml(set, sheets);
    answers = AnswersHtml(set, sheets);
    return true;
}

bool PrepareOutput(int set, const std::string& dir, bool ball, std::string& error) {
    if (!base::files::PrepareOutputDirectory(dir, error)) return false;
    struct stat info {};
    for (const std::string& path : DocumentPaths(set, dir, ball)) {
        if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
            error = "the worksheet " + base::Escaped(path, base::kWhole) + " is a directory";
            return false;
        }
    }
    return true;
}

int WriteWorksheets(platform::Backend& backend, int set, lang::Language language, const std::string& dir, bool marker,
                    bool ball) {
    std::string worksheet, answers, error;
    // A signal ends the run as it ends any other, with nothing left behind.
    platform::signals::Catch();
    base::files::SetEndingCheck([] { return platform::signals::Pending() != 0; });
    int code = 1;
    if (MakeWorksheets(backend, set, language, worksheet, answers, error, marker, ball)) {
        const std::array<std::string, 2> paths = DocumentPaths(set, dir, ball);
        std::array<Document, 2> documents{};
        documents[0].path = paths[0];
        documents[0].text = &worksheet;
        documents[1].path = paths[1];
        documents[1].text = &answers;
        code = platform::signals::PendingExitCode() >= 0 ? platform::signals::PendingExitCode()
                                                         : WriteBoth(documents, error);
    }
    base::files::SetEndingCheck(nullptr);
    platform::signals::Release();
    if (!error.empty()) std::fprintf(stderr, "faultblock: %s\n", error.c_str());
    return code;
}

}  // namespace worksheets

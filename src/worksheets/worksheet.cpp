// --worksheet: the practice screens set up off screen, their blocks drawn for
// paper and written into the two documents.
#include "worksheets/worksheet.hpp"

#include <array>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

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
#include "platform/whole_file.hpp"
#include "scene/scene.hpp"
#include "screens/main_frame.hpp"
#include "model/practice_ball.hpp"
#include "worksheets/ball_sheets.hpp"
#include "worksheets/print_picture.hpp"
#include "worksheets/worksheet_html.hpp"

namespace worksheets {

namespace {

namespace mp = model::practice;
using scene::scene;

// The report's lines for the movement, as the move mode's Enter shows them.
// and the full description of F8.
struct ReportText {
    model::FaultReport report;
    std::array<std::string_view, 3> views{};
    int count = 0;
    model::Description description;
    std::array<std::string_view, model::kDescriptionLines> descriptionViews{};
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

bool Write(const std::string& path, const std::string& text, std::string& error) {
    return platform::WriteWhole(path, error, [&](std::FILE* stream, std::string&) {
        return std::fwrite(text.data(), 1, text.size(), stream) == text.size();
    });
}

}  // namespace

bool MakeWorksheets(platform::Backend& backend, int set, lang::Language language, std::string& worksheet,
                    std::string& answers, std::string& error, bool ball) {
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
    mp::GenerateSet(set, tasks);
    std::vector<std::string> pictures(tasks.size());
    std::vector<ReportText> reports(tasks.size());
    const std::string caption = PrintCaption();
    Sheets sheets;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        modes::DrawFirstQuestion(set, tasks[i]);
        pictures[i] = PrintPictureNow(tasks[i].number);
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

int WriteWorksheets(platform::Backend& backend, int set, lang::Language language, const std::string& dir, bool ball) {
    std::string worksheet, answers, error;
    const std::string number = std::to_string(set);
    const std::string base = dir.back() == '/' ? dir : dir + "/";
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);  // a failure shows when the file is written
    const std::string kind = ball ? "ball-" : "";
    if (!MakeWorksheets(backend, set, language, worksheet, answers, error, ball) ||
        !Write(base + kind + "worksheet-" + number + ".html", worksheet, error) ||
        !Write(base + kind + "answers-" + number + ".html", answers, error)) {
        std::fprintf(stderr, "faultblock: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace worksheets

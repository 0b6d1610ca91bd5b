// The draw check over a web view's page: each fault it exists for, in a
// page built to show it, is found; a page that reads well has none.
#include "web_window.h"

#include "widgets/web/web_engine.h"

#include <gtest/gtest.h>

using TestSupport::DrawFault;
using TestSupport::WebWindow;

namespace {

// A label over a canvas of a map's tile colours, dark and light, in the
// page's lower right.
std::string onTiles(const std::string& label)
{
    // The label is spliced into an open style attribute, so it must hold the rest of the CSS, the
    // closing quote and bracket, and then the text. Stripes are 50 px wide, light for even i and
    // dark for odd; the label starts 20 px in, so it has 30 px of light stripe before the first
    // dark one. On a 600 by 400 page the canvas ends at 580 by 370 and stays inside.
    return "<div style='position:absolute;left:180px;top:170px'><canvas id='tiles' width='400' height='200'></canvas>"
           "<script>var c = document.getElementById('tiles').getContext('2d');"
           "for (var i = 0; i < 8; ++i) { c.fillStyle = i % 2 ? '#203040' : '#e0e8d0'; c.fillRect(i * 50, 0, 50, 200); }"
           "</script><div style='position:absolute;left:20px;top:100px;" + label + "</div></div>";
}

} // namespace

TEST(WebPageCheck, FindsEachFaultInAPageBuiltToShowIt)
{
    if (!WebWindow::available())
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    WebWindow window(640, 480);
    ASSERT_TRUE(window.ok());
    // Near misses sit beside the faults: #888 on white has a contrast of about 3.5 to 1 and passes
    // at 24px, while #999 at 13px has about 2.8 to 1 and must be found.
    const struct
    {
        const char* what;
        std::string body;
        // Where the count is zero the kind matters little, since the total is compared as well.
        DrawFault::Kind kind;
        size_t faults; // of that kind; none of any other
    } cases[] = {
        {"a page that reads well",
         "<p>Ordinary words</p><p style='font-size:24px;color:#888'>Large grey heading</p>"
         "<div style='width:120px;height:40px;overflow:auto;white-space:nowrap'>A line wider than its box that scrolls"
         "<br>and one more<br>and more<br>and the last</div>" +
             onTiles("background:rgba(255,255,255,0.9)'>GNSS 1 (drive)"),
         DrawFault::Cut, 0},
        {"grey text on white", "<p style='color:#999'>Calibration Error</p>", DrawFault::LowContrast, 1},
        {"a line its box clips without scrolling",
         "<div style='width:80px;overflow:hidden;white-space:nowrap'>Connected, Streaming</div>", DrawFault::Cut, 1},
        {"an ellipsis", "<div style='width:80px;overflow:hidden;white-space:nowrap;text-overflow:ellipsis'>"
                        "Connected, Streaming</div>", DrawFault::Cut, 1},
        {"text off the edge of a page that cannot scroll",
         "<div style='position:absolute;left:560px;top:10px;white-space:nowrap'>Map data attribution</div>",
         DrawFault::Cut, 1},
        {"a label on the tiles with no backing",
         onTiles("color:#000'>GNSS 1 (drive)"),
         DrawFault::LowContrast, 1},
        {"a label with a halo on the tiles", onTiles("color:#000;text-shadow:0 0 3px #fff'>GNSS 1 (drive)"),
         DrawFault::LowContrast, 0},
        {"a label with a faint backing on the tiles",
         onTiles("background:rgba(255,255,255,0.4)'>GNSS 1"),
         DrawFault::LowContrast, 1},
        {"two labels on one place",
         "<div style='position:absolute;left:20px;top:20px'>Tower changed</div>"
         "<div style='position:absolute;left:24px;top:24px'>Modem State</div>",
         DrawFault::Covered, 1},
        {"a box over a label",
         "<div style='position:absolute;left:20px;top:20px'>Tower changed</div>"
         "<div style='position:absolute;left:10px;top:10px;width:200px;height:40px;background:#fff'></div>",
         DrawFault::Covered, 1},
    };
    for (const auto& c : cases)
    {
        Widget::WebEngineState view;
        // Zero margins make absolute positions count from the page's corner, and the hidden
        // overflow rules out scrolling: text that starts at 560 has just 40 px before the 600 px
        // edge.
        view.setContents("<!DOCTYPE html><html><head><style>html,body{margin:0;height:100%;overflow:hidden;"
                         "font:13px sans-serif}</style></head><body>" + c.body + "</body></html>");
        // EndChild must follow BeginChild whatever that returns; only the view is left out when
        // the child is not shown.
        const auto body = [&] {
            if (Widget::BeginChildWebEngine("Page", ImVec2(600, 400)))
                Widget::WebEngine(view);
            ImGui::EndChild();
        };
        // A page can be judged only once it is loaded and on screen. A failed assert ends the
        // whole test, so later cases do not run.
        ASSERT_TRUE(window.frameUntil(body, [&] { return view.created() && view.loadFinished() && view.nativeVisible(); },
                                      30.0))
            << c.what;
        const std::vector<DrawFault> faults = window.checkPage(view, body, "page", 30.0);
        EXPECT_EQ(TestSupport::countFaults(faults, c.kind), c.faults) << c.what << "\n" << TestSupport::describe(faults);
        // Holds together with the line above only if no fault of another kind turned up.
        EXPECT_EQ(faults.size(), c.faults) << c.what << "\n" << TestSupport::describe(faults);
    }
}

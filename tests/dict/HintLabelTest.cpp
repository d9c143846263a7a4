// SPDX-License-Identifier: GPL-3.0-or-later
// The tool's measure of a hint against the game's own hint label: the real
// window is given each hint as a round gives it, and the label's layout and
// the tool's must agree on whether it fits, to the pixel.
#include "DictBuild.h"
#include "DictCheck.h"
#include "DictHintWidth.h"
#include "DictTestSupport.h"
#include "HintLine.h"
#include "Unit1.h"

#include <QFontMetrics>
#include <QLabel>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using dict_test::Cp;

class HintLabelTest : public testing::Test {
  protected:
    // What the label needs for `hint`, as the window shows it.
    QSize Label(const std::string& hint) {
        form_.SetHint(hint.c_str());
        return form_.Label1()->sizeHint();
    }

    // Hints of one line whose label width is one pixel under, at, one and
    // two over the hint line's 237 pixels, made of letters of three widths.
    std::vector<std::string> NearTheEdge() {
        const std::string wide = Cp("Ш");
        const std::string middle = Cp("а");
        const std::string narrow = Cp(".");
        std::vector<std::string> found(4);
        const int targets[] = {236, 237, 238, 239};
        for (int w = 0; w < 25; ++w) {
            for (int m = 0; m < 40; ++m) {
                for (int n = 0; n < 6; ++n) {
                    std::string hint;
                    for (int i = 0; i < w; ++i)
                        hint += wide;
                    for (int i = 0; i < m; ++i)
                        hint += middle;
                    for (int i = 0; i < n; ++i)
                        hint += narrow;
                    if (hint.size() > kMaxHintBytes) {
                        continue;
                    }
                    const int width = Label(hint).width();
                    for (std::size_t t = 0; t < 4; ++t) {
                        if (width == targets[t] && found[t].empty()) {
                            found[t] = hint;
                        }
                    }
                }
            }
        }
        return found;
    }

    TForm1 form_;
    const dict::HintMeasure measure_ = dict::HintLineMeasure();
};

// The hint line is 237 by 33 pixels.
TEST_F(HintLabelTest, TheLabelIsTheHintLine) {
    EXPECT_EQ(form_.Label1()->width(), 237);
    EXPECT_EQ(form_.Label1()->height(), 33);
}

// One pixel under, at, and one and two over the hint line's width: the
// tool measures the label's width, and check and build warn of exactly the
// hints the label cannot show whole.
TEST_F(HintLabelTest, FitsAndMissesByOnePixelAsTheLabelDoes) {
    const std::vector<std::string> hints = NearTheEdge();
    for (const std::string& hint : hints) {
        if (hint.empty()) {
            continue;  // no mix of the three letters gives that width
        }
        SCOPED_TRACE(dict::Printable(hint));
        const QSize label = Label(hint);
        EXPECT_EQ(measure_.size(hint).width, label.width());
        const bool tooWide = label.width() > form_.Label1()->width();
        const dict::CheckReport check =
            dict::CheckDictionary(Cp("кот-") + hint + "$\r\n!", measure_);
        const dict::BuildResult build =
            dict::BuildDictionary("кот - " + dict::Printable(hint) + "\n", measure_);
        ASSERT_TRUE(build.Built());
        EXPECT_EQ(check.problems.size(), tooWide ? 1u : 0u);
        EXPECT_EQ(build.warnings.size(), tooWide ? 1u : 0u);
        for (const auto& problem : check.problems) {
            EXPECT_EQ(problem.kind, dict::Finding::HintTooWide);
        }
        for (const auto& warning : build.warnings) {
            EXPECT_EQ(warning.issue, dict::Finding::HintTooWide);
        }
    }
    // The edge itself and one pixel past it.
    EXPECT_FALSE(hints[1].empty());
    EXPECT_FALSE(hints[2].empty());
}

// Breaks and characters that lay out in their own ways: the label's
// wrapping (none), its lines and its height, the tool's the same.
TEST_F(HintLabelTest, LinesAndOddCharactersAsTheLabelLaysThemOut) {
    const std::string wide(35, '\xD8');
    for (const std::string& hint : {
             Cp("Кот"),
             Cp("Первая строка") + "\r\n" + Cp("вторая"),
             Cp("раз") + "\r\n" + Cp("два") + "\r\n" + Cp("три"),
             Cp("раз") + "\n" + Cp("два") + "\n" + Cp("три"),
             Cp("раз") + "\r" + Cp("два"),
             Cp("с") + "\t" + Cp("табуляцией"),
             Cp("Рок-н-ролл & блюз"),
             Cp("  пробелы по краям  "),
             Cp("короткая") + "\r\n" + wide,
             wide + "\r\n" + Cp("короткая"),
             std::string(79, '\xE8'),
             std::string(79, ' '),
         }) {
        const QSize label = Label(hint);
        const dict::HintSize tool = measure_.size(hint);
        EXPECT_EQ(tool.width, label.width()) << dict::Printable(hint);
        EXPECT_EQ(tool.height, label.height()) << dict::Printable(hint);
        EXPECT_EQ(tool.height > 33, label.height() > form_.Label1()->height())
            << dict::Printable(hint);
    }
}

// Two lines show whole in the hint line and three do not, in the label as
// in the tool's count.
TEST_F(HintLabelTest, TwoLinesFitAndThreeDoNot) {
    const std::string two = Cp("раз") + "\r\n" + Cp("два");
    const std::string three = two + "\r\n" + Cp("три");
    EXPECT_LE(Label(two).height(), 33);
    EXPECT_GT(Label(three).height(), 33);
    EXPECT_EQ(measure_.lines, 2);
}

}  // namespace

// Linked into every test program (cmake/Orvane.cmake). When every case a run selected was skipped
// and none failed, one line says so and why; ctest's skip pattern looks for it. A suite that runs
// as one ctest entry would otherwise count as passed although none of its cases ran.

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

namespace {

class AlleUebersprungen : public ::testing::EmptyTestEventListener {
    void OnTestProgramEnd(const ::testing::UnitTest& lauf) override {
        if (lauf.test_to_run_count() == 0 || lauf.skipped_test_count() != lauf.test_to_run_count() || lauf.Failed())
            return;
        std::vector<std::string> gruende;
        const auto merke = [&gruende](const ::testing::TestResult& ergebnis) {
            for (int i = 0; i < ergebnis.total_part_count(); ++i) {
                const auto& teil = ergebnis.GetTestPartResult(i);
                if (!teil.skipped()) continue;
                std::string grund = teil.message();
                std::replace(grund.begin(), grund.end(), '\n', ' ');
                if (grund.empty()) grund = "ohne Angabe";
                if (std::find(gruende.begin(), gruende.end(), grund) == gruende.end()) gruende.push_back(grund);
            }
        };
        for (int s = 0; s < lauf.total_test_suite_count(); ++s) {
            const auto& suite = *lauf.GetTestSuite(s);
            merke(suite.ad_hoc_test_result());
            for (int t = 0; t < suite.total_test_count(); ++t)
                if (suite.GetTestInfo(t)->should_run()) merke(*suite.GetTestInfo(t)->result());
        }
        std::string zeile;
        for (const auto& grund : gruende) zeile += (zeile.empty() ? "" : " | ") + grund;
        std::cout << "[ ALLE UEBERSPRUNGEN ] " << zeile << std::endl;
    }
};

[[maybe_unused]] const bool angemeldet = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new AlleUebersprungen);
    return true;
}();

}  // namespace

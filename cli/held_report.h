#pragma once
// The text a file's report sends to stdout and stderr, gathered in the order it is written and
// written out later in that order: composed while the file is held, written once it is closed,
// so that an output that blocks (a full pipe nobody reads) never keeps the file held.

#include <string>
#include <utility>
#include <vector>

#include "text_output.h"

namespace trovix::cli {

class HeldReport {
public:
    TextOutput& Out() { return out_; }
    TextOutput& Err() { return err_; }

    // Writes what was gathered, each part to its own output, in the order it came.
    void WriteTo(TextOutput& out, TextOutput& err) const {
        for (const auto& [toErr, text] : parts_) (toErr ? err : out) << text;
    }

private:
    class Side final : public TextOutput {
    public:
        Side(HeldReport& report, bool toErr) : report_(report), toErr_(toErr) {}
        void Write(std::string_view text) override {
            auto& parts = report_.parts_;
            if (parts.empty() || parts.back().first != toErr_) parts.emplace_back(toErr_, std::string());
            parts.back().second += text;
        }
        bool Flush() override { return true; }

    private:
        HeldReport& report_;
        bool toErr_;
    };

    std::vector<std::pair<bool, std::string>> parts_;  // (for stderr, text)
    Side out_{*this, false};
    Side err_{*this, true};
};

}  // namespace trovix::cli

#pragma once
// A fault-injecting opener for core's steps (file_steps_seam.h): the real file of the platform,
// with chosen calls made to fail. A failing write or close is made first and then reported as failed (as a
// write that landed partly before its error, or a close that released the handle anyway), so a
// test sees the worst the system can leave behind.

#include <cstdint>
#include <memory>
#include <vector>

#include "file_steps_seam.h"

namespace trovix::testing_support {

enum class SaveStep { Open, Read, Write, LengthQuery, CutBack, Flush, Close, Reopen };

inline const char* SaveStepName(SaveStep step) {
    switch (step) {
    case SaveStep::Open: return "Open";
    case SaveStep::Read: return "Read";
    case SaveStep::Write: return "Write";
    case SaveStep::LengthQuery: return "LengthQuery";
    case SaveStep::CutBack: return "CutBack";
    case SaveStep::Flush: return "Flush";
    case SaveStep::Close: return "Close";
    case SaveStep::Reopen: return "Reopen";
    }
    return "?";
}

struct Fault {
    SaveStep At;
    std::size_t Nth = 0;  // which call of that step fails, from 0 (the write's index for Write)
};

// The error every injected fault reports: the system's "I/O error" on either platform.
#ifdef _WIN32
inline constexpr std::uint32_t InjectedCode = 1117;  // ERROR_IO_DEVICE
#else
inline constexpr std::uint32_t InjectedCode = 5;  // EIO
#endif
inline const FileError InjectedError{FailureReason::Other, InjectedCode};

// Counts the calls of every step and makes the chosen ones fail; `calls` records the order.
class FaultPlan {
public:
    explicit FaultPlan(std::vector<Fault> faults) : faults_(std::move(faults)) {}

    // True when this call of `step` is to fail.
    bool Fails(SaveStep step) {
        const std::size_t nth = counts_[static_cast<int>(step)]++;
        calls.push_back(step);
        for (const Fault& fault : faults_)
            if (fault.At == step && fault.Nth == nth) return true;
        return false;
    }
    std::size_t Count(SaveStep step) const { return counts_[static_cast<int>(step)]; }

    std::vector<SaveStep> calls;

private:
    std::vector<Fault> faults_;
    std::size_t counts_[8] = {};
};

class FaultyFile final : public detail::TargetFile {
public:
    FaultyFile(std::unique_ptr<detail::TargetFile> real, FaultPlan& plan) : real_(std::move(real)), plan_(plan) {}

    std::optional<std::uint64_t> Length() const override {
        if (plan_.Fails(SaveStep::LengthQuery)) return std::nullopt;
        return real_->Length();
    }
    std::variant<std::size_t, FileError> ReadAt(std::uint64_t offset, std::span<std::uint8_t> bytes) override {
        if (plan_.Fails(SaveStep::Read)) return InjectedError;
        return real_->ReadAt(offset, bytes);
    }
    std::optional<detail::FailedWrite> WriteAt(std::uint64_t offset,
                                               const std::array<std::uint8_t, 4>& bytes) override {
        const bool fails = plan_.Fails(SaveStep::Write);
        const auto failed = real_->WriteAt(offset, bytes);
        if (!fails) return failed;
        return detail::FailedWrite{InjectedError, failed ? failed->PartWritten : 4};
    }
    std::optional<FileError> Truncate(std::uint64_t length) override {
        if (plan_.Fails(SaveStep::CutBack)) return InjectedError;
        return real_->Truncate(length);
    }
    std::optional<FileError> Flush() override {
        if (plan_.Fails(SaveStep::Flush)) return InjectedError;
        return real_->Flush();
    }
    std::optional<FileError> ProbeWritable() override { return real_->ProbeWritable(); }
    NativePath FinalPath() const override { return real_->FinalPath(); }
    std::optional<FileError> Close() override {
        const bool fails = plan_.Fails(SaveStep::Close);
        const auto error = real_->Close();
        return fails ? InjectedError : error;
    }

private:
    std::unique_ptr<detail::TargetFile> real_;
    FaultPlan& plan_;
};

// An opener for the steps of file_steps_seam.h: the first open is the step's own (step Open),
// any later one the writer's reopening after a failed close (step Reopen).
inline detail::TargetFileOpener FaultyOpener(FaultPlan& plan) {
    return [&plan](const NativePath& path, detail::OpenMode mode) -> detail::OpenResult {
        const SaveStep step = plan.Count(SaveStep::Open) == 0 ? SaveStep::Open : SaveStep::Reopen;
        if (plan.Fails(step)) return {.Error = InjectedError};
        auto opened = detail::OpenTargetFile(path, mode);
        if (opened.File) opened.File = std::make_unique<FaultyFile>(std::move(opened.File), plan);
        return opened;
    };
}

}  // namespace trovix::testing_support

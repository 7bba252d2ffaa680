#pragma once
// One table of registry values and the text the reader gives for each, run over every store the
// reader is used with: the in-memory one on every platform and, in the Windows build, the real
// registry through advapi32. Each store writes the value its own way and reads it back through
// the reader; both must agree on every row.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace trovix::testing_support {

// One value named "Save Path" under a key of the test's own, written and read back.
class RegistryUnderTest {
public:
    virtual ~RegistryUnderTest() = default;
    virtual void Put(std::int32_t type, const std::vector<std::uint8_t>& data) = 0;
    // The text the reader gives for the value, as ANSI bytes.
    virtual std::string Read() = 0;
};

struct RegistryKind {
    const char* Name;
    std::unique_ptr<RegistryUnderTest> (*Make)();
};

// The stores of this build: the in-memory one, and the real registry on Windows.
std::vector<RegistryKind> RegistriesUnderTest();

std::unique_ptr<RegistryUnderTest> MakeMemoryRegistry();
#ifdef _WIN32
std::unique_ptr<RegistryUnderTest> MakeWin32Registry();
#endif

}  // namespace trovix::testing_support

#pragma once
// A small JSON writer for trovix-cli's reports: objects, arrays, strings, whole numbers, true,
// false and null, written compactly into a string. Our own rather than a JSON library: the
// reports need only these, and the writer adds about 1.5 KB of code to the static exe, where a
// general library would bring its parser and floating-point formatting along.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace trovix::cli {

class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    // The next member's name, inside an object.
    JsonWriter& Key(std::string_view name);
    // UTF-8 text, written as plain ASCII: every character above U+007F as \uXXXX (a surrogate
    // pair beyond U+FFFF), control characters escaped. A byte that is not part of valid UTF-8 (a
    // POSIX file name may hold any) is written as the lone surrogate U+DC80 + byte, as Python's
    // "surrogateescape" decodes it, so os.fsencode() gives the exact bytes back.
    JsonWriter& String(std::string_view text);
    JsonWriter& Number(std::uint64_t n);
    JsonWriter& Bool(bool value);
    JsonWriter& Null();

    // The document so far.
    const std::string& Text() const { return text_; }

private:
    void BeforeValue();

    std::string text_;
    std::vector<bool> hasMembers_;  // per open object or array: a value was written into it
    bool afterKey_ = false;
};

}  // namespace trovix::cli

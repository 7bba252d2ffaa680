#include "virtual_store_messages.h"

#include "messages.h"

namespace trovix {
namespace {

constexpr wchar_t GameReadsTheCopy[] = L"Gra uruchomiona bez uprawnień administratora czyta tę kopię zamiast pliku";

// One path a line.
std::wstring Lines(const std::vector<std::wstring>& paths) {
    std::wstring text;
    for (const std::wstring& path : paths) text += (text.empty() ? L"" : L"\n") + path;
    return text;
}

}  // namespace

std::wstring VirtualStoreCopyNotice(const std::wstring& file, const std::wstring& copy) {
    return L"Windows przechowuje kopię tego pliku w folderze VirtualStore:\n" + copy + L"\n\n" + GameReadsTheCopy +
           L":\n" + file + L"\n\nDlatego Trovix zapisze zmiany w obu plikach.";
}

std::wstring VirtualStoreCopyLoadFailureMessage(const std::wstring& copy, const FileError& failure) {
    return std::wstring(L"Windows przechowuje kopię tego pliku w folderze VirtualStore. ") + GameReadsTheCopy +
           L", więc Trovix musi zapisać także kopię, a nie może jej użyć.\n\n" + LoadFailureMessage(copy, failure);
}

std::wstring CopiesOnlyQuestion(const std::wstring& file, const FileError& refusal,
                                const std::vector<std::wstring>& copies) {
    const bool one = copies.size() == 1;
    std::wstring text = WriteRefusalText(file, refusal) + L"\n\nWindows przechowuje kop";
    text += one ? L"ię tego pliku w folderze" : L"ie tego pliku w folderach";
    text += L" VirtualStore:\n" + Lines(copies) + L"\n\n";
    text += one ? GameReadsTheCopy : L"Gra uruchomiona bez uprawnień administratora czyta te kopie zamiast pliku";
    text +=
        L", a do ich zapisania nie trzeba tych uprawnień. Plik w folderze gry zostanie taki, jaki jest.\n\n"
        L"Czy zapisywać zmiany tylko w kopi";
    text += one ? L"i?" : L"ach?";
    return text;
}

std::wstring SaveFailureWithCopiesMessage(const std::wstring& file, const std::vector<std::wstring>& copies,
                                          const PatchFailure& failure, const PatchPlan& plan,
                                          const FileFindings* before) {
    return SaveFailureMessage(file, failure, plan, before) +
           (copies.size() == 1 ? L"\n\nKopii tego pliku w folderze VirtualStore nie zmieniono:\n"
                               : L"\n\nKopii tego pliku w folderach VirtualStore nie zmieniono:\n") +
           Lines(copies);
}

std::wstring VirtualStoreCopyNotSavedMessage(const std::wstring& copy) {
    return L"Plik w folderze gry został zapisany, ale jego kopii w folderze VirtualStore nie zapisano. "
           L"Gra uruchomiona bez uprawnień administratora czyta tę kopię, więc nie zobaczy zmian:\n" +
           copy;
}

std::wstring VirtualStoreCopySaveFailureMessage(const std::wstring& copy, const PatchFailure& failure,
                                                const PatchPlan& plan, const FileFindings* before) {
    return L"Plik w folderze gry został zapisany, ale jego kopii w folderze VirtualStore nie udało się zapisać. "
           L"Gra uruchomiona bez uprawnień administratora czyta tę kopię, więc nie zobaczy zmian.\n\n" +
           SaveFailureMessage(copy, failure, plan, before);
}

}  // namespace trovix

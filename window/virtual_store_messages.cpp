#include "virtual_store_messages.h"

#include "messages.h"

namespace trovix {
namespace {

constexpr wchar_t GameReadsTheCopy[] = L"Gra uruchomiona bez uprawnień administratora czyta tę kopię zamiast pliku";

}  // namespace

std::wstring VirtualStoreCopyNotice(const std::wstring& file, const std::wstring& copy) {
    return L"Windows przechowuje kopię tego pliku w folderze VirtualStore:\n" + copy + L"\n\n" + GameReadsTheCopy +
           L":\n" + file + L"\n\nDlatego Trovix zapisze zmiany w obu plikach.";
}

std::wstring VirtualStoreCopyLoadFailureMessage(const std::wstring& copy, const FileError& failure) {
    return std::wstring(L"Windows przechowuje kopię tego pliku w folderze VirtualStore. ") + GameReadsTheCopy +
           L", więc Trovix musi zapisać także kopię, a nie może jej użyć.\n\n" + LoadFailureMessage(copy, failure);
}

std::wstring SaveFailureWithCopyMessage(const std::wstring& file, const std::wstring& copy, const PatchFailure& failure,
                                        const PatchPlan& plan, const FileFindings* before) {
    return SaveFailureMessage(file, failure, plan, before) +
           L"\n\nKopii tego pliku w folderze VirtualStore nie zmieniono:\n" + copy;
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

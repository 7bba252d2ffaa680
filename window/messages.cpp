#include "messages.h"

#include <windows.h>

#include <algorithm>
#include <span>
#include <string_view>

#include "areas_left.h"
#include "control_table.h"
#include "number_text.h"

namespace trovix {
namespace {

enum class Command { Load, Save };

constexpr wchar_t NoBreakSpace = L'\u00A0';

// The button's caption as the window shows it.
std::wstring_view ButtonOf(Command command) {
    return ControlRow(command == Command::Load ? ControlId::LoadButton : ControlId::SaveButton).Caption;
}

std::wstring Quoted(std::wstring_view text) { return L"\u201E" + std::wstring(text) + L"\u201D"; }

// Why the file could not be used, for every reason an open or a write reports.
std::wstring Cause(const FileError& failure) {
    switch (failure.Reason) {
    case FailureReason::EmptyPath: return L"Nie wybrano żadnego pliku.";
    case FailureReason::FolderMissing:
        return L"Folder, w którym powinien być ten plik, nie istnieje \u2013 mógł zostać przeniesiony "
               L"lub usunięty albo dysk jest niedostępny.";
    case FailureReason::FileMissing:
        return L"Ten plik nie istnieje \u2013 mógł zostać przeniesiony, usunięty albo mieć teraz inną nazwę.";
    case FailureReason::NotAFile: return L"Wskazana ścieżka prowadzi do folderu, a nie do pliku.";
    case FailureReason::SpecialFile:
        return L"Wskazana ścieżka prowadzi do urządzenia lub potoku, a nie do zwykłego pliku.";
    case FailureReason::FileAsFolder: return L"Część ścieżki, która powinna być folderem, jest plikiem.";
    case FailureReason::ReadOnly: return L"Plik ma ustawiony atrybut " + Quoted(L"Tylko do odczytu") + L".";
    case FailureReason::ReadOnlyMedium:
        return L"Dysk, na którym jest plik, jest tylko do odczytu (zabezpieczony przed zapisem).";
    case FailureReason::Locked: return L"System blokuje wszelkie zmiany tego pliku, nawet przez administratora.";
    case FailureReason::AccessDenied:
        if (failure.Elevated)
            return L"System nie pozwala zmieniać tego pliku, choć Trovix ma uprawnienia administratora.";
        return L"System nie pozwala zmieniać tego pliku bez uprawnień administratora (tak jest "
               L"zwykle z plikami w folderze Program Files).";
    case FailureReason::InUse: return L"Plik jest używany przez inny program, na przykład przez grę.";
    case FailureReason::DiskFull: return L"Na dysku zabrakło wolnego miejsca.";
    case FailureReason::Other: break;
    }
    std::wstring text = L"Wystąpił błąd systemu (kod " + DecimalText<wchar_t>(failure.SystemCode) + L")";
    const std::wstring system = SystemErrorText(failure.SystemCode);
    return system.empty() ? text + L"." : text + L": " + system;
}

// Access denied to a program that already has an administrator's rights: the causes that remain,
// each with the way to it under the labels a Polish Windows shows.
constexpr wchar_t ElevatedAccessDeniedAdvice[] =
    L"Sprawdź po kolei:\n"
    L"\u2013 czy plik nie ma zaznaczonego atrybutu \u201ETylko do odczytu\u201D (kliknij plik prawym "
    L"przyciskiem myszy, wybierz \u201EWłaściwości\u201D, karta \u201EOgólne\u201D);\n"
    L"\u2013 czy uprawnienia pliku i jego folderu pozwalają go zmieniać (we \u201EWłaściwościach\u201D "
    L"karta \u201EZabezpieczenia\u201D: grupa \u201EAdministratorzy\u201D potrzebuje uprawnienia "
    L"\u201EModyfikacja\u201D);\n"
    L"\u2013 czy nie blokuje go \u201EKontrolowany dostęp do folderów\u201D (\u201EZabezpieczenia Windows\u201D > "
    L"\u201EOchrona przed wirusami i zagrożeniami\u201D > \u201EZarządzaj ochroną przed oprogramowaniem "
    L"wymuszającym okup\u201D): jeśli tak, zezwól tam programowi Trovix na dostęp.\n";

// The file's name as a Linux shell takes it: quoted unless it is only letters (Polish ones too),
// digits and . _ -, and never read as an option.
std::wstring ShellWord(const std::wstring& file) {
    const std::size_t slash = file.find_last_of(L"\\/");
    std::wstring name = slash == std::wstring::npos ? file : file.substr(slash + 1);
    if (name.starts_with(L'-')) name = L"./" + name;
    const bool plain = !name.empty() && std::ranges::all_of(name, [](wchar_t c) {
        return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'.' ||
               c == L'_' || c == L'-' || c == L'/' || c >= 0x80;
    });
    if (plain) return name;
    std::wstring quoted = L"'";
    for (const wchar_t c : name) quoted += c == L'\'' ? std::wstring(L"'\\''") : std::wstring(1, c);
    return quoted + L"'";
}

// Under Wine a file the Linux user may not write shows as read-only, and the right to write it is
// given in a terminal, in the file's folder.
std::wstring LinuxWriteRight(const std::wstring& file) {
    return L"w Linuksie (Trovix działa w Wine) nadaj sobie prawo zapisu do pliku: w terminalu, w folderze pliku, "
           L"wpisz chmod u+w " +
           ShellWord(file);
}

// The Linux cause to add to ElevatedAccessDeniedAdvice: Wine's administrator is no Linux one, and
// another user's file stays closed to it.
std::wstring LinuxAccessAdvice(const std::wstring& file) {
    const std::wstring name = ShellWord(file);
    return L"\u2013 w Linuksie (Trovix działa w Wine): czy masz prawo zapisu do pliku (sprawdzisz to w terminalu, "
           L"w folderze pliku, poleceniem ls -l " +
           name + L"; swój plik zmienisz poleceniem chmod u+w " + name +
           L", a plik innego użytkownika przejmiesz poleceniem sudo chown $USER " + name + L").\n";
}

// What to do about `file`, ending with the button that tries again.
std::wstring Advice(const FileError& failure, Command command, const std::wstring& file, Host host) {
    const std::wstring again = L"ponownie kliknij " + Quoted(ButtonOf(command)) + L".";
    const std::wstring loadAgain = L"kliknij " + Quoted(ButtonOf(Command::Load)) + L" i wybierz plik qb_e.pab.wpc" +
                                   (command == Command::Save ? L" jeszcze raz." : L".");
    switch (failure.Reason) {
    case FailureReason::EmptyPath:
    case FailureReason::NotAFile:
    case FailureReason::SpecialFile:
        return L"Kliknij " + Quoted(ButtonOf(Command::Load)) + L" i wybierz plik qb_e.pab.wpc.";
    case FailureReason::FileAsFolder: return L"Sprawdź ścieżkę, a potem " + loadAgain;
    case FailureReason::ReadOnlyMedium:
        return L"Zdejmij zabezpieczenie przed zapisem z dysku (albo skopiuj grę na inny dysk) i " + again;
    case FailureReason::Locked: return L"Odblokuj plik i " + again;
    case FailureReason::FolderMissing: return L"Sprawdź, czy folder i dysk są dostępne, albo " + loadAgain;
    case FailureReason::FileMissing: return L"Sprawdź, gdzie jest teraz plik, a potem " + loadAgain;
    case FailureReason::ReadOnly:
        if (host == Host::Wine)
            return L"Kliknij plik prawym przyciskiem myszy, wybierz " + Quoted(L"Właściwości") + L", odznacz pole " +
                   Quoted(L"Tylko do odczytu") + L" i kliknij OK; " + LinuxWriteRight(file) + L". Potem " + again;
        return L"Kliknij plik prawym przyciskiem myszy, wybierz " + Quoted(L"Właściwości") + L", odznacz pole " +
               Quoted(L"Tylko do odczytu") + L", kliknij OK i " + again;
    case FailureReason::AccessDenied:
        if (failure.Elevated)
            return ElevatedAccessDeniedAdvice + (host == Host::Wine ? LinuxAccessAdvice(file) : L"") +
                   (L"Potem " + again);
        return L"Zamknij Trovix i uruchom go jako administrator (kliknij Trovix prawym przyciskiem "
               L"myszy i wybierz " +
               Quoted(L"Uruchom jako administrator") + L")" +
               (command == Command::Save ? L", wczytaj plik i zapisz go jeszcze raz."
                                         : L", a potem wczytaj plik jeszcze raz.");
    case FailureReason::InUse: return L"Zamknij program, który go używa (np. grę), i " + again;
    case FailureReason::DiskFull: return L"Zwolnij trochę miejsca na dysku i " + again;
    case FailureReason::Other: break;
    }
    return L"Sprawdź, czy plik i dysk są dostępne, i " + again;
}

std::wstring_view AreaName(FileArea area) {
    switch (area) {
    case FileArea::Pack: return L"Przedmioty";
    case FileArea::Arrow: return L"ARROW";
    case FileArea::Meter: return L"METER";
    }
    return L"";
}

// "Przedmioty – w całości, ARROW – częściowo": the areas a failed write left changed, and how;
// empty when it left none changed.
std::wstring AreasWritten(const StepFailure& failure, const SavePlan& plan, const FileFindings* before) {
    std::wstring text;
    bool changed = false;
    for (const AreaLeftByFailure& area : AreasLeftByFailure(failure, plan, before)) {
        text += text.empty() ? L"" : L", ";
        text += std::wstring(AreaName(area.Place.Area)) + L" \u2013 ";
        switch (area.State) {
        case AreaLeft::Untouched: text += L"bez zmian"; break;
        case AreaLeft::Written: text += L"w całości"; break;
        case AreaLeft::PartlyWritten: text += L"częściowo"; break;
        }
        changed = changed || area.State != AreaLeft::Untouched;
    }
    return changed ? text : L"";
}

// What a save was and the check found before it, for its failure's text.
struct SaveContext {
    const StepFailure& Failure;
    const SavePlan& Plan;
    const FileFindings* Before;
};

// What a failed save's writes left in the file, each sentence after a space; empty when they
// left it as it was.
std::wstring WhatTheWritesLeft(const SaveContext& save) {
    std::wstring text;
    const StepFailure& failure = save.Failure;
    // Every area some bytes of the writes reached is named, the failed write's own included.
    if (failure.Step == StepStage::Write) {
        const std::wstring areas = AreasWritten(failure, save.Plan, save.Before);
        if (!areas.empty()) text += L" Część zmian została już zapisana w pliku: " + areas + L".";
    }
    if (!failure.LengthRestored) text += L" Nie udało się też przywrócić pierwotnej długości pliku.";
    if (failure.Step == StepStage::Flush || failure.Step == StepStage::Close) {
        text += L" Zmiany mogły nie zostać w pełni zapisane.";
        if (failure.LengthRestored) text += L" Plik ma swoją pierwotną długość.";
    }
    return text;
}

// `save` is the save's failure, whose error is `error`; null for a load.
std::wstring Compose(Command command, const std::wstring& file, const FileError& error, const SaveContext* save,
                     Host host) {
    std::wstring text = command == Command::Load ? L"Nie można wczytać pliku:\n" : L"Nie można zapisać pliku:\n";
    text += file;
    text += L"\n\n";
    text += Cause(error);
    if (save) text += WhatTheWritesLeft(*save);
    text += L"\n\n";
    text += Advice(error, command, file, host);
    return text;
}

// The form of a word or phrase that agrees with a number of things: `one` for 1, `few` for 2-4,
// 22-24, 32-34, ... (not 12-14), `many` for the rest. Where the number itself is not written the
// plural is the same for every number above one: pass it as `few` and `many` alike.
const wchar_t* PolishPlural(std::uint64_t count, const wchar_t* one, const wchar_t* few, const wchar_t* many) {
    const std::uint64_t tens = count % 100, units = count % 10;
    return count == 1 ? one : (units >= 2 && units <= 4 && (tens < 12 || tens > 14)) ? few : many;
}

// "1 bajt", "3 bajty", "16 bajtów": the number and the noun that agrees with it.
std::wstring PolishCount(std::uint64_t count, const wchar_t* one, const wchar_t* few, const wchar_t* many) {
    return DecimalText<wchar_t>(count) + L" " + PolishPlural(count, one, few, many);
}

std::wstring PolishBytes(std::uint64_t count) { return PolishCount(count, L"bajt", L"bajty", L"bajtów"); }

// The bytes in hexadecimal, joined by no-break spaces: a message box never wraps inside a value.
std::wstring WideHex(std::span<const std::uint8_t> bytes) {
    return HexBytes<wchar_t>(bytes, HexBytesForm::Spaced, NoBreakSpace);
}

// The caption of the option or box that puts `setting` into the area, as the catalogue gives it.
std::wstring SettingCaption(FileArea area, const AreaSetting& setting) {
    if (const auto* pack = std::get_if<ItemPack>(&setting)) return CatalogueRow(*pack).Caption;
    return Values(area, std::get<GaugeColour>(setting)).Caption;
}

// What one area holds, in plain words.
std::wstring DescribeFinding(const AreaFinding& area) {
    switch (area.Content) {
    case AreaContent::Known: return Quoted(SettingCaption(area.Place.Area, *area.Setting)) + L" \u2013 w porządku.";
    case AreaContent::Unknown: return L"nieznana wartość (bajty: " + WideHex(area.Bytes) + L").";
    case AreaContent::EndsBefore: return L"brak \u2013 plik kończy się przed tym miejscem.";
    case AreaContent::EndsInside:
        return L"niepełne \u2013 plik kończy się w środku tego miejsca (bajtów jest " +
               DecimalText<wchar_t>(area.Bytes.size()) + L" z " + DecimalText<wchar_t>(area.Place.Length) + L": " +
               WideHex(area.Bytes) + L").";
    }
    return L"";
}

// One line per area: its name and what it holds.
std::wstring DescribeAreas(const FileFindings& findings) {
    std::wstring text;
    for (const AreaFinding& area : findings.Areas)
        text += L"\u2013 " + std::wstring(AreaName(area.Place.Area)) + L": " + DescribeFinding(area) + L"\n";
    return text;
}

// This user may not write the file (the load's probe was denied the open for a save): what is
// wrong, and what to do to change that file itself.
std::wstring WritingDeniedText(const std::wstring& file, const FileError& denial, Host host) {
    std::wstring advice = Advice(denial, Command::Load, file, host);
    if (!advice.empty() && advice[0] >= L'A' && advice[0] <= L'Z')
        advice[0] = static_cast<wchar_t>(advice[0] - L'A' + L'a');
    return L"Trovix nie może zapisywać pliku:\n" + file + L"\n\n" + Cause(denial) +
           L" Aby zmienić ten plik w folderze gry: " + advice;
}

// "nie udało się wczytać biblioteki systemowej …", with the system's code and its own words for it.
std::wstring LibraryNotLoaded(const std::wstring& library, std::uint32_t systemCode) {
    const std::wstring system = SystemErrorText(systemCode);
    return L"nie udało się wczytać biblioteki systemowej " + library + L".\nKod błędu systemu: " +
           DecimalText<wchar_t>(systemCode) + (system.empty() ? L"" : L" \u2013 " + system);
}

constexpr wchar_t GameReadsTheCopy[] = L"Gra uruchomiona bez uprawnień administratora czyta tę kopię zamiast pliku";

// One path a line.
std::wstring Lines(const std::vector<std::wstring>& paths) {
    std::wstring text;
    for (const std::wstring& path : paths) text += (text.empty() ? L"" : L"\n") + path;
    return text;
}

constexpr wchar_t GameReadsACopy[] = L"Gra uruchomiona bez uprawnień administratora czyta kopię zamiast pliku";

// "Nie …" from "nie …": a reason that begins a line.
std::wstring Capitalised(std::wstring text) {
    if (!text.empty() && text[0] >= L'a' && text[0] <= L'z') text[0] = static_cast<wchar_t>(text[0] - L'a' + L'A');
    return text;
}

constexpr wchar_t LoadThatFileInstead[] =
    L" Jeśli to plik, który chcesz zmienić, kliknij \u201EWczytaj plik\u201D i wybierz właśnie jego.";

// Why a copy is not (or will not be) written, and what to do, in words that follow a dash; for a
// failed one, its cause alone (what to do follows what the writes left).
std::wstring WhyLeft(const CopyReport& copy, Host host) {
    switch (copy.Outcome) {
    case CopyOutcome::Saved: return L"";
    case CopyOutcome::Declined: return L"odpowiedziano \u201ENie\u201D na pytanie o tę kopię.";
    case CopyOutcome::NotTheGameFile:
        return std::wstring(
                   L"ta kopia nie wygląda na plik qb_e.pab.wpc z gry, a kopie Trovix zmienia tylko "
                   L"wtedy, gdy wyglądają.") +
               LoadThatFileInstead;
    case CopyOutcome::Failed: return copy.Failure ? Cause(copy.Failure->Error) : L"";
    case CopyOutcome::Skipped: break;
    }
    switch (copy.Skip.value_or(CopySkip::CannotBeOpened)) {
    case CopySkip::LeadsOutsideTheStore:
        return std::wstring(
                   L"droga do tego pliku prowadzi przez dowiązanie lub punkt połączenia poza folder "
                   L"VirtualStore, więc może to być plik innego użytkownika albo systemu. Trovix go nie "
                   L"zmienia.") +
               LoadThatFileInstead;
    case CopySkip::HardLinked:
        return std::wstring(
                   L"ten plik ma więcej niż jedną nazwę (twarde dowiązanie), więc może to być także inny "
                   L"plik. Trovix go nie zmienia.") +
               LoadThatFileInstead;
    case CopySkip::SameFile:
        return L"to ten sam plik co plik w folderze gry albo kopia wymieniona wyżej, tylko inną drogą; Trovix "
               L"zapisuje każdy plik raz. Nic nie trzeba robić.";
    case CopySkip::CannotBeOpened: break;
    }
    return L"nie można go otworzyć. " + Cause(copy.Error) + L" " + Advice(copy.Error, Command::Save, copy.Path, host);
}

}  // namespace

std::wstring LoadFailureMessage(const std::wstring& file, const FileError& failure, Host host) {
    if (failure.Reason == FailureReason::EmptyPath)
        return Cause(failure) + L"\n\n" + Advice(failure, Command::Load, file, host);
    return Compose(Command::Load, file, failure, nullptr, host);
}

std::wstring SaveFailureMessage(const std::wstring& file, const StepFailure& failure, const SavePlan& plan,
                                const FileFindings* before, Host host) {
    if (failure.Error.Reason == FailureReason::EmptyPath) return NoFileLoadedMessage();
    const SaveContext save{.Failure = failure, .Plan = plan, .Before = before};
    return Compose(Command::Save, file, failure.Error, &save, host);
}

BoxIcon FailureIcon(const FileError& failure) {
    return failure.Reason == FailureReason::EmptyPath ? BoxIcon::Warning : BoxIcon::Error;
}

std::wstring TooManyFilesDroppedMessage(std::size_t count) {
    return L"Na okno upuszczono naraz " + PolishCount(count, L"plik", L"pliki", L"plików") +
           L", a Trovix wczytuje tylko jeden.\n\nNic nie zostało wczytane. Upuść na okno "
           L"tylko plik qb_e.pab.wpc albo kliknij " +
           Quoted(ButtonOf(Command::Load)) + L" i wybierz go.";
}

std::wstring DropUnavailableMessage(const std::wstring& library, std::uint32_t systemCode) {
    return L"Nie można wczytać upuszczonego pliku: " + LibraryNotLoaded(library, systemCode) + L"\n\nKliknij " +
           Quoted(ButtonOf(Command::Load)) + L" i wybierz plik w oknie wyboru pliku.";
}

std::wstring NoFileLoadedMessage() {
    return L"Nie wczytano jeszcze żadnego pliku.\n\nNajpierw kliknij " + Quoted(ButtonOf(Command::Load)) +
           L" i wybierz plik qb_e.pab.wpc, a potem zapisz zmiany.";
}

std::wstring DialogFailureMessage(std::uint32_t systemCode) {
    return L"Nie udało się otworzyć okna wyboru pliku (kod błędu 0x" + HexText<wchar_t>(systemCode) +
           L").\n\nSpróbuj ponownie, a jeśli błąd się powtórzy, uruchom Trovix jeszcze raz.";
}

std::wstring DialogUnavailableMessage(const std::wstring& library, std::uint32_t systemCode) {
    return L"Nie można otworzyć okna wyboru pliku: " + LibraryNotLoaded(library, systemCode) +
           L"\n\nUruchom Trovix ponownie. Jeśli błąd się powtórzy, tej części systemu Windows (albo Wine) "
           L"brakuje lub jest uszkodzona: napraw albo zainstaluj ponownie system (lub Wine).";
}

std::wstring NotTheGameFileQuestion(const std::wstring& file, const FileFindings& findings, AskedAt asked) {
    std::wstring text = L"Ten plik nie wygląda na plik qb_e.pab.wpc z gry:\n" + file +
                        L"\n\nTrovix sprawdził trzy miejsca, które zmienia przy zapisie:\n" + DescribeAreas(findings);
    std::uint64_t needed = 0;
    bool tooShort = false;
    for (const AreaFinding& area : findings.Areas) {
        needed = std::max<std::uint64_t>(needed, area.Place.Offset + area.Place.Length);
        tooShort = tooShort || area.Content == AreaContent::EndsBefore || area.Content == AreaContent::EndsInside;
    }
    if (tooShort)
        // A save writes the pack, the last area, so it grows a short file to the end of it.
        text += L"Plik ma " + PolishBytes(findings.FileLength) + L", a plik gry ma ich co najmniej " +
                DecimalText<wchar_t>(needed) + L". Zapis wydłuży go do " + PolishBytes(needed) + L", dopisując zera.\n";
    // A yes/no question that names no button: Windows labels them in its own language. The
    // folder stands on a line of its own, so the box never wraps inside it.
    text += L"\nZapisanie zmian w tym pliku może go uszkodzić. Jeśli go nie ";
    text += asked == AskedAt::Load ? L"wczytasz, wszystko zostanie tak, jak było"
                                   : L"zapiszesz, plik zostanie taki, jaki jest";
    text += L"; plik qb_e.pab.wpc z gry jest w jej folderze:\nGame\\data\\pak\n\n";
    text += asked == AskedAt::Load ? L"Czy mimo to wczytać ten plik?" : L"Czy mimo to zapisać zmiany w tym pliku?";
    return text;
}

std::wstring ReplacedFileQuestion(const std::wstring& file, const FileFindings& findings) {
    return L"Od czasu wczytania ten plik został zastąpiony innym (albo dysk nie pozwala rozpoznać, że to ten sam "
           L"plik):\n" +
           file +
           L"\n\nTen plik wygląda na plik qb_e.pab.wpc z gry. Trovix sprawdził trzy miejsca, które zmienia przy "
           L"zapisie:\n" +
           DescribeAreas(findings) +
           L"\nJeśli go nie zapiszesz, plik zostanie taki, jaki jest.\n\nCzy zapisać zmiany w tym pliku?";
}

std::wstring ChangedFileQuestion(const std::wstring& file, const FileFindings& findings) {
    return L"Od chwili, gdy Trovix sprawdził ten plik, zmienił go inny program:\n" + file +
           L"\n\nTen plik wygląda na plik qb_e.pab.wpc z gry. Trovix sprawdził trzy miejsca, które zmienia przy "
           L"zapisie:\n" +
           DescribeAreas(findings) +
           L"\nJeśli go nie zapiszesz, plik zostanie taki, jakim zostawił go tamten program.\n\nCzy zapisać "
           L"zmiany w tym pliku?";
}

std::wstring HeldOtherThanTickedMessage(const std::vector<FileDifferences>& files) {
    const auto held = [](const AreaFinding& area) -> std::wstring {
        switch (area.Content) {
        case AreaContent::Known: return Quoted(SettingCaption(area.Place.Area, *area.Setting));
        case AreaContent::Unknown: return L"nieznana wartość";
        case AreaContent::EndsBefore: return L"nic (plik kończy się przed tym miejscem)";
        case AreaContent::EndsInside: return L"nieznana wartość (plik kończy się w środku tego miejsca)";
        }
        return L"";
    };
    bool gauge = false;
    std::wstring text;
    const bool one = files.size() == 1;
    if (one)
        text = files[0].Copy ? L"Kopia wczytanego pliku w folderze VirtualStore zawiera" : L"Wczytany plik zawiera";
    text += one ? L" inne ustawienia niż zaznaczone teraz w oknie:\n"
                : L"Wczytane pliki zawierają inne ustawienia niż zaznaczone teraz w oknie.\n";
    for (const FileDifferences& file : files) {
        if (!one) text += file.Copy ? L"\nKopia w folderze VirtualStore:\n" : L"\nWczytany plik:\n";
        text += file.Path + L"\n";
        for (const AreaDifference& area : file.Areas) {
            text += L"\u2013 " + std::wstring(AreaName(area.Held.Place.Area)) + L": w pliku " + held(area.Held) +
                    L", w oknie " + Quoted(SettingCaption(area.Held.Place.Area, area.Ticked)) + L"\n";
            gauge = gauge || area.Held.Place.Area != FileArea::Pack;
        }
    }
    // The load ticks nothing itself: the file's own settings stay only if the user ticks them.
    text += L"\nPrzycisk " + Quoted(ButtonOf(Command::Save)) +
            L" zapisuje to, co jest zaznaczone w oknie, więc "
            L"przed zapisem zaznacz to, co ma zostać w " +
            (one ? L"pliku." : L"plikach.");
    if (gauge) text += L" Jeśli przy ARROW lub METER nie zaznaczysz żadnego pola, zapis zostawi ten kolor bez zmian.";
    return text;
}

std::wstring VirtualStoreCopyNotice(const std::wstring& file, const std::wstring& copy) {
    return L"Windows przechowuje kopię tego pliku w folderze VirtualStore:\n" + copy + L"\n\n" + GameReadsTheCopy +
           L":\n" + file + L"\n\nDlatego Trovix zapisze zmiany w obu plikach.";
}

std::wstring CopiesOnlyQuestion(const std::wstring& file, const FileError& denial,
                                const std::vector<std::wstring>& copies, Host host) {
    const auto agreeing = [&](const wchar_t* one, const wchar_t* more) {
        return PolishPlural(copies.size(), one, more, more);
    };
    std::wstring text = WritingDeniedText(file, denial, host) + L"\n\nWindows przechowuje ";
    text += agreeing(L"kopię tego pliku w folderze", L"kopie tego pliku w folderach");
    text += L" VirtualStore:\n" + Lines(copies) + L"\n\n";
    text += agreeing(GameReadsTheCopy, L"Gra uruchomiona bez uprawnień administratora czyta te kopie zamiast pliku");
    text +=
        L", a do ich zapisania nie trzeba tych uprawnień. Plik w folderze gry zostanie taki, jaki jest.\n\n"
        L"Czy zapisywać zmiany tylko w ";
    text += agreeing(L"kopii?", L"kopiach?");
    return text;
}

std::wstring SaveFailureWithCopiesMessage(const std::wstring& file, const std::vector<std::wstring>& copies,
                                          const StepFailure& failure, const SavePlan& plan, const FileFindings* before,
                                          Host host) {
    return SaveFailureMessage(file, failure, plan, before, host) + L"\n\nKopii tego pliku w " +
           PolishPlural(copies.size(), L"folderze", L"folderach", L"folderach") + L" VirtualStore nie zmieniono:\n" +
           Lines(copies);
}

std::wstring CopiesLeftAtLoadMessage(const std::vector<CopyReport>& copies, Host host) {
    std::wstring text = L"Windows przechowuje kopie tego pliku w folderach VirtualStore. ";
    text += PolishPlural(copies.size(), L"Tej kopii", L"Tych kopii", L"Tych kopii");
    text += L" Trovix nie zapisze:\n";
    for (const CopyReport& copy : copies) {
        text += L"\n" + copy.Path + L"\n\u2013 " + Capitalised(WhyLeft(copy, host));
        if (copy.Outcome == CopyOutcome::Failed && copy.Failure)
            text += L" " + Advice(copy.Failure->Error, Command::Load, copy.Path, host);
        text += L"\n";
    }
    text += L"\n";
    text += GameReadsACopy;
    text += L", więc z takiej kopii nie zobaczy zmian. Plik i pozostałe kopie zostały wczytane i zapis je zmieni.";
    return text;
}

std::wstring SaveOutcomesMessage(const std::wstring& file, bool fileSaved, const std::vector<CopyReport>& copies,
                                 const SavePlan& plan, Host host) {
    std::wstring text = fileSaved ? L"Plik w folderze gry został zapisany:\n"
                                  : L"Plik w folderze gry został taki, jaki był (zapisywane są tylko kopie):\n";
    text += file + L"\n\nKopie tego pliku w folderach VirtualStore:\n";
    for (const CopyReport& copy : copies) {
        text += L"\n" + copy.Path + L"\n\u2013 ";
        if (copy.Outcome == CopyOutcome::Saved) {
            text += L"zapisano.\n";
            continue;
        }
        text += copy.Outcome == CopyOutcome::Skipped ? L"pominięto: " : L"nie zapisano: ";
        text += WhyLeft(copy, host);
        if (copy.Outcome == CopyOutcome::Failed && copy.Failure) {
            const FileFindings* before = copy.Before ? &*copy.Before : nullptr;
            text += WhatTheWritesLeft({.Failure = *copy.Failure, .Plan = plan, .Before = before});
            text += L" " + Advice(copy.Failure->Error, Command::Save, copy.Path, host);
        }
        text += L"\n";
    }
    text += L"\n";
    text += GameReadsACopy;
    text += L", więc tam, gdzie kopii nie zapisano, nie zobaczy zmian.";
    return text;
}

BoxIcon SaveOutcomesIcon(const std::vector<CopyReport>& copies) {
    const bool failed = std::ranges::any_of(copies, [](const CopyReport& copy) {
        return copy.Outcome == CopyOutcome::Failed ||
               (copy.Outcome == CopyOutcome::Skipped && copy.Skip == CopySkip::CannotBeOpened);
    });
    return failed ? BoxIcon::Error : BoxIcon::Warning;
}

}  // namespace trovix

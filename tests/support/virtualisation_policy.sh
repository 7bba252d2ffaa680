# Sourced by the shell tests that lay VirtualStore copies out in a Wine prefix. Wine's prefixes
# have EnableLUA = 0 (UAC off: Windows then virtualises no file, and Trovix looks for no copy);
# Windows with UAC on has 1. Such tests share the CTest resource "desktop".
#
# uac_on RUNNER...: sets EnableLUA to 1, running `reg` through RUNNER (the Wine loader);
# uac_restore RUNNER...: puts back the prefix's 0.
uac_policy_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Policies\System'
uac_on() {
  "$@" reg add "$uac_policy_key" /v EnableLUA /t REG_DWORD /d 1 /f >/dev/null 2>&1 </dev/null
}
uac_restore() {
  "$@" reg add "$uac_policy_key" /v EnableLUA /t REG_DWORD /d 0 /f >/dev/null 2>&1 </dev/null
}

; Velmora's Windows installer, made by scripts/windows.sh (makensis on Debian).
;   makensis -DSOURCE=<portable folder> -DFILES=<file lists> -DVERSION=<x.y.z> -DOUTFILE=<exe>
; The program keeps its archives, settings, logo and password beside itself, so it goes into a
; folder the user can write (per user, not under Program Files). Installing over an existing
; copy and uninstalling never touch the firm's data.

; The program is 64-bit; so is its installer.
Target amd64-unicode
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
; InstallProgramFiles and RemoveProgramFiles, written by the build from the portable folder.
!include "${FILES}"

!define PRODUCT "Velmora"
!define UNINSTALLER "Disinstalla Velmora.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmora"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "Software\${PRODUCT}" "InstallDir"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1040 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1040 "FileDescription" "Installazione di ${PRODUCT}"
VIAddVersionKey /LANG=1040 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1040 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1040 "LegalCopyright" "${PRODUCT}"

!define MUI_ABORTWARNING
!define MUI_ICON "${NSISDIR}\Contrib\Graphics\Icons\modern-install.ico"
!define MUI_UNICON "${NSISDIR}\Contrib\Graphics\Icons\modern-uninstall.ico"

!insertmacro MUI_PAGE_WELCOME
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE CheckFolderWritable
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\Velmora.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Avvia Velmora"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Italian"

; The program writes its archives beside itself: a folder it could not write would let it
; start and then fail at the first save.
Function CheckFolderWritable
    ClearErrors
    CreateDirectory "$INSTDIR"
    FileOpen $0 "$INSTDIR\velmora-prova-scrittura.tmp" w
    ${If} ${Errors}
        MessageBox MB_ICONEXCLAMATION|MB_OK "Non è possibile scrivere nella cartella$\r$\n$INSTDIR$\r$\n$\r$\nVelmora conserva archivi e impostazioni nella propria cartella: scegliere una cartella in cui si può scrivere (non quella dei Programmi)."
        Abort
    ${EndIf}
    FileClose $0
    Delete "$INSTDIR\velmora-prova-scrittura.tmp"
FunctionEnd

Section "Velmora" SecProgram
    SectionIn RO
    SetOutPath "$INSTDIR"
    SetOverwrite on
    ; The program files, listed by the build (never the firm's data).
    !insertmacro InstallProgramFiles

    ; The initial password only where there is no password store yet: reinstalling or
    ; updating keeps the password the firm chose.
    ${IfNot} ${FileExists} "$INSTDIR\unins000.dll"
        File "${SOURCE}\unins000.dll"
    ${EndIf}

    WriteUninstaller "$INSTDIR\${UNINSTALLER}"

    CreateDirectory "$SMPROGRAMS\${PRODUCT}"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}\Velmora.lnk" "$INSTDIR\Velmora.exe"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}\Guida di Velmora.lnk" "$INSTDIR\Guida.pdf"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}\Disinstalla Velmora.lnk" "$INSTDIR\${UNINSTALLER}"
    CreateShortcut "$DESKTOP\Velmora.lnk" "$INSTDIR\Velmora.exe"

    WriteRegStr HKCU "Software\${PRODUCT}" "InstallDir" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Velmora.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Removes the program and leaves the firm's data: archives, settings and password, logo,
; attached documents and exports stay in the folder.
Section "Uninstall"
    !insertmacro RemoveProgramFiles
    Delete "$INSTDIR\${UNINSTALLER}"

    Delete "$SMPROGRAMS\${PRODUCT}\Velmora.lnk"
    Delete "$SMPROGRAMS\${PRODUCT}\Guida di Velmora.lnk"
    Delete "$SMPROGRAMS\${PRODUCT}\Disinstalla Velmora.lnk"
    RMDir "$SMPROGRAMS\${PRODUCT}"
    Delete "$DESKTOP\Velmora.lnk"

    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    DeleteRegKey HKCU "Software\${PRODUCT}"

    ; Only an empty folder goes: with data in it, it stays and the user is told where.
    RMDir "$INSTDIR"
    ${If} ${FileExists} "$INSTDIR\*.*"
        MessageBox MB_ICONINFORMATION|MB_OK "Velmora è stato disinstallato.$\r$\n$\r$\nI dati dell'azienda (archivi, impostazioni e password, logo, documenti allegati ed esportazioni) sono rimasti nella cartella$\r$\n$INSTDIR" /SD IDOK
    ${EndIf}
SectionEnd

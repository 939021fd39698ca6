# Runs ApplyLicCli.exe from the folder that the MSI installed it into, with this script's
# arguments, and ends with its exit status: the licence app's commands then name no folder.
#   powershell.exe -NoProfile -ExecutionPolicy Bypass -File .\Invoke-ApplyLicCli.ps1 install talvo.lic
# The folder: the one the MSI remembers, else the machine policy's, else C:\Program Files\ZAV.
# 64-bit views: Intune may start a 32-bit PowerShell, which would see other keys and folders.
# Exit status: the program's (0 to 3); 3 also when ApplyLicCli.exe is not installed; 4 when it
# is there but could not be started or gave no exit status. Each of the script's own failures
# prints one line on standard error.

function Find-ApplyLicCli {
    $machine = [Microsoft.Win32.RegistryKey]::OpenBaseKey('LocalMachine', 'Registry64')
    $folders = foreach ($key in 'SOFTWARE\ZAV\Apply License', 'SOFTWARE\Policies\ZAV\Apply License') {
        $opened = $machine.OpenSubKey($key)
        if ($opened) { $opened.GetValue('InstallFolder'); $opened.Close() }
    }
    $programFiles = if ($env:ProgramW6432) { $env:ProgramW6432 } else { $env:ProgramFiles }
    foreach ($folder in @($folders) + (Join-Path $programFiles 'ZAV')) {
        if ($folder) {
            $program = Join-Path $folder 'ApplyLicCli.exe'
            if (Test-Path -LiteralPath $program -PathType Leaf) { return $program }
        }
    }
}

$program = Find-ApplyLicCli
if (-not $program) {
    [Console]::Error.WriteLine('Invoke-ApplyLicCli: ApplyLicCli.exe is not installed')
    exit 3
}
# ApplyLicCli.exe takes its own folder as the licence folder: no folder on its command line.
# A program that cannot be started (AppLocker or WDAC, a damaged file) leaves $LASTEXITCODE
# unset, and "exit $null" is exit 0: a deployment tool would record a success.
try {
    & $program @args
} catch {
    [Console]::Error.WriteLine("Invoke-ApplyLicCli: $program could not be started: $($_.Exception.Message)")
    exit 4
}
if ($null -eq $global:LASTEXITCODE) {
    [Console]::Error.WriteLine("Invoke-ApplyLicCli: $program gave no exit status")
    exit 4
}
exit $global:LASTEXITCODE

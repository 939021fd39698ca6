# Configuration Manager's detection script for a licence app: "installed" when the product's
# licence (TALVO.LIC) holds exactly the expected bytes, by its SHA-256 from ApplyLicCli.exe list;
# no output otherwise. Always exit 0: Configuration Manager reads another exit status as a
# detection that failed, not as "not installed". No licence file is carried.
# Only the licence named PRODUCT.LIC is looked at: a file chosen as talvo.2027.lic installs as
# TALVO.2027.LIC, which this script never detects.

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

# The SHA-256 of the licence that must be installed (Get-FileHash talvo.lic).Hash.ToLower():
$expected = '0000000000000000000000000000000000000000000000000000000000000000'
$product = 'TALVO'

$program = Find-ApplyLicCli
if ($program) {
    $listed = & $program list --json --product $product 2>$null
    if ($LASTEXITCODE -eq 0) {
        foreach ($line in @($listed)) {
            $licence = $line | ConvertFrom-Json
            # A licence that list could not read has no SHA-256 ($null, and its error says
            # why): never a match.
            if ($licence.name -eq "$product.LIC" -and $null -ne $licence.sha256 -and
                $licence.sha256 -eq $expected) {
                Write-Output 'installed'
                exit 0
            }
        }
    }
}
exit 0

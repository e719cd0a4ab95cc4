#pragma once
// Plugs backups into the main screen's backup button: saving, restoring (then the game starts over
// at its first scene, which lists the restored replays and levels), and telling the player when the
// backup file could not be read. Called once at start-up.
namespace rt {

void InstallBackupDialogs();

}  // namespace rt

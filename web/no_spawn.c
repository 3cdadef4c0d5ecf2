/* The browser starts no other programs: the printer's spooler path (never chosen on the web,
   where the page prints) finds posix_spawnp failing, as on a system without the command. */
#include <errno.h>
#include <spawn.h>

int posix_spawnp(pid_t* pid, const char* file, const posix_spawn_file_actions_t* actions,
                 const posix_spawnattr_t* attributes, char* const argv[], char* const envp[]) {
  (void)pid;
  (void)file;
  (void)actions;
  (void)attributes;
  (void)argv;
  (void)envp;
  return ENOSYS;
}

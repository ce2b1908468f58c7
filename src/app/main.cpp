// rigprint: prints the car setup files of the NASCAR and IndyCar simulations
// as framed reports, and lists the tracks and setups of an installation. Run
// from the simulation's root directory.
#include "app/program.h"
#include "host/host.h"

int main(int argc, char** argv) {
  host::setup_standard_streams();
  return app::run_program(host::arguments(argc, argv));
}

#include "report/setup_file.h"

#include "host/host.h"
#include "report/cells.h"
#include "report/record_layout.h"
#include "report/record_table.h"
#include "report/setup_buffer.h"
#include "report/shown_name.h"
#include "tracks/installation_paths.h"
#include "tracks/track_lookup.h"

namespace report {

std::string separator_line(69, '=');

std::string setup_heading(const SimDescriptor& sim, const std::string& setup,
                          const std::string& title) {
  std::string heading = std::string(sim.name) + " " + setup + " Setup";
  if (!title.empty()) heading += " for " + title;
  return heading;
}

bool print_setup(std::ostream& out, const std::string& track,
                 const std::string& setup) {
  return print_setup(out, tracks::Track{track, track}, setup, setup);
}

bool print_setup(std::ostream& out, const tracks::Track& track,
                 const std::string& setup, const std::string& spelling) {
  // Bytes a short file does not reach stay zero, apart from the slot. A
  // short file is no error, but a failed read is: its report would show
  // bytes that were never read, so the file counts as not opened.
  SetupBuffer buffer = unread_setup_buffer();
  if (host::read_binary_start(tracks::setup_file_path(track, setup, spelling),
                              reinterpret_cast<char*>(buffer.data()),
                              SetupBuffer::kSize) < 0) {
    return false;
  }

  const SimDescriptor& sim = simulation(detect_sim(buffer));
  separator_line.assign(sim.frame_width, '=');

  // The frame writes every piece at its natural length, whatever width an
  // earlier writer left pending.
  out.width(0);
  Line line;
  line.put(' ').put(separator_line).end(out);
  // Each name is masked on its own, as it came from the disk.
  const std::string title = track.name.empty()
                                ? std::string()
                                : shown_name(out, tracks::track_title(track));
  line.put(' ').put(setup_heading(sim, shown_name(out, setup), title));
  line.end(out);
  line.put(' ').put(separator_line).end(out);
  sim.print_body(out, buffer);
  line.put(' ').put(separator_line).end(out);
  return true;
}

}  // namespace report

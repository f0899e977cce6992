#!/usr/bin/env bash
# Keeps the program's services in the hands of the composition root: only
# app/composition/ and the program's entry (app/main.cpp) may reach a
# service's one instance through `Service::shared()`; everything else gets
# the services it uses handed down (the view model's ProgramServices and
# ports, or a test's own). The definition of an accessor (`Service::shared()
# {`) is not a use. Each use elsewhere fails the check with its file and line.
#
# Usage: check-service-access.sh [source root]   (default: the repository root)
set -euo pipefail

# The services whose instance the root owns. The one place they are listed.
SERVICES=(AccountLinkService AudioService GameCenterService GeographyLoader LocalNotificationService
          MacControlsManager OnboardingUIState SystemSleepMonitor TactileFeedbackService)

root=${1:-"$(cd "$(dirname "$0")/.." && pwd)"}
if [[ ! -d $root/app ]]; then
  echo "check-service-access: no app/ directory under $root" >&2
  exit 2
fi

cd "$root"
names=$(IFS='|'; echo "${SERVICES[*]}")
use="\\b($names)::shared[[:space:]]*\\("
definition=":[0-9]+:[^:]*\\b($names)::shared[[:space:]]*\\([[:space:]]*\\)[[:space:]]*\\{"
uses=$(find ./app -type f \( -name '*.hpp' -o -name '*.cpp' -o -name '*.h' \) \
         -not -path './app/composition/*' -not -path ./app/main.cpp -print0 | sort -z |
       xargs -0 -r grep -nHE "$use" | grep -vE "$definition" || true)

if [[ -n $uses ]]; then
  while IFS= read -r line; do
    file=${line%%:*}; rest=${line#*:}; number=${rest%%:*}
    echo "${file#./}:$number: reaches a service's instance past the composition root (app/composition/)" >&2
  done <<< "$uses"
  echo "check-service-access: $(wc -l <<< "$uses") use(s) of ${SERVICES[*]} ::shared() outside the composition root" >&2
  exit 1
fi
echo "check-service-access: only the composition root reaches ${SERVICES[*]} through ::shared()"

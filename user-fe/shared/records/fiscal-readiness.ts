// What the store still lacks to issue each kind of note: the settings page lists it and the
// counter reads it before offering an NFC-e.

type ReadinessStatus = "valid" | "warning" | "missing";

export interface ReadinessItem {
  key: string;
  label: string;
  status: ReadinessStatus;
  detail: string | null;
  // A route of the interface that fixes the item.
  href: string | null;
}

export interface NoteReadiness {
  enabled: boolean;
  ready: boolean;
  items: ReadinessItem[];
}

export interface FiscalReadiness {
  nfce: NoteReadiness;
  nfse: NoteReadiness;
}

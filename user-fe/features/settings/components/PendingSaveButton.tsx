"use client";

import { useState } from "react";
import { Button } from "@/ui";
import { SETTINGS_TEXTS as T } from "../texts";

// The save button of an editor whose working copy differs from the saved value; it reads
// "Salvando..." and is disabled while its save runs.
export function PendingSaveButton({ label, onSave }: { label: string; onSave: () => Promise<unknown> }) {
  const [saving, setSaving] = useState(false);
  return (
    <div className="flex justify-end">
      <Button
        type="button"
        disabled={saving}
        onClick={async () => {
          setSaving(true);
          try {
            await onSave();
          } finally {
            setSaving(false);
          }
        }}
      >
        {saving ? T.saving : label}
      </Button>
    </div>
  );
}

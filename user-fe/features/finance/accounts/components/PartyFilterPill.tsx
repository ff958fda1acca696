import { X } from "lucide-react";
import { ACCOUNTS_TEXTS as T } from "../texts";

export function PartyFilterPill({ name, onClear }: { name: string; onClear: () => void }) {
  return (
    <div className="flex items-center gap-2 text-sm">
      <span className="text-muted-fg">{T.onlyOf}</span>
      <span className="inline-flex items-center gap-1 rounded-full bg-primary-soft px-3 py-1 font-medium text-primary-soft-fg">
        {name || T.someParty}
        <button type="button" aria-label={T.clearParty} title={T.clearParty} className="cursor-pointer rounded-full p-0.5 hover:bg-surface-2" onClick={onClear}>
          <X className="size-3.5" aria-hidden />
        </button>
      </span>
    </div>
  );
}

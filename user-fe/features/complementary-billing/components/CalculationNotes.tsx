"use client";

import { useId, useState } from "react";
import { apiErrorMessage } from "@/shared/api";
import { formatDateTime } from "@/shared/format";
import { useToast } from "@/shared/store-context";
import { Button, Textarea } from "@/ui";
import { twoPartBillingApi } from "../api";
import type { TwoPartNote } from "../records";
import { CALCULATIONS_TEXTS as T } from "../texts";

export interface CalculationNotesProps {
  calculationId: string;
  notes: readonly TwoPartNote[];
  onAdded: () => void;
}

export function CalculationNotes({ calculationId, notes, onAdded }: CalculationNotesProps) {
  const id = useId();
  const toast = useToast();
  const [text, setText] = useState("");
  const [adding, setAdding] = useState(false);
  const [error, setError] = useState<string | null>(null);

  async function add() {
    setAdding(true);
    setError(null);
    try {
      await twoPartBillingApi.addTwoPartNote(calculationId, text.trim());
      setText("");
      toast(T.noteAdded);
      onAdded();
    } catch (failure) {
      setError(apiErrorMessage(failure, T.noteFailed));
    } finally {
      setAdding(false);
    }
  }

  return (
    <section aria-labelledby={`${id}-heading`} className="flex flex-col gap-2">
      <h3 id={`${id}-heading`} className="font-medium">{T.notesTitle}</h3>
      {notes.length === 0 ? (
        <p className="text-sm text-muted">{T.noNotes}</p>
      ) : (
        <ul className="flex flex-col gap-2">
          {notes.map((note) => (
            <li key={note.id} className="rounded-[var(--radius)] border border-border p-2 text-sm">
              <p className="whitespace-pre-line">{note.text}</p>
              <p className="text-xs text-muted">{T.noteBy(note.authorName, formatDateTime(note.createdAt))}</p>
            </li>
          ))}
        </ul>
      )}
      <label htmlFor={`${id}-new`} className="text-sm font-medium">{T.newNote}</label>
      <Textarea id={`${id}-new`} rows={2} value={text} onChange={(event) => setText(event.target.value)} />
      <Button type="button" size="sm" className="self-start" disabled={adding || text.trim() === ""} onClick={add}>
        {adding ? T.addingNote : T.addNote}
      </Button>
      {error !== null && <p role="alert" className="text-sm text-status-rejected">{error}</p>}
    </section>
  );
}

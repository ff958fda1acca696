// A dialog's error line, announced when it appears.
export function DialogError({ text }: { text: string | null }) {
  if (!text) return null;
  return (
    <p role="alert" className="rounded-md bg-status-rejected-bg px-3 py-2 text-sm text-status-rejected">
      {text}
    </p>
  );
}

// The server's refusal under a dialog's fields.
export function FormErrorLine({ text }: { text: string | null }) {
  if (!text) return null;
  return (
    <p role="alert" className="text-sm text-status-rejected">
      {text}
    </p>
  );
}

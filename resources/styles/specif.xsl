<?xml version="1.0" encoding="UTF-8"?>
<!-- A list of specificities (of the selected parts, or chronological): a heading row, then one
     row per term, in blocks. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:include href="commun.xsl"/>

  <xsl:template match="contenu" priority="1">
    <xsl:variable name="colonnes">
      <colgroup>
        <col class="terme"/>
        <xsl:for-each select="(sp | lsp)[1]/c[position() &gt; 1]"><col/></xsl:for-each>
      </colgroup>
    </xsl:variable>
    <div class="contenu">
      <xsl:apply-templates select="para"/>
      <table class="grille liste entete">
        <xsl:copy-of select="$colonnes"/>
        <xsl:apply-templates select="sp"/>
      </table>
      <xsl:call-template name="blocs">
        <xsl:with-param name="lignes" select="lsp"/>
        <xsl:with-param name="classe" select="'grille liste'"/>
        <xsl:with-param name="colonnes" select="$colonnes"/>
      </xsl:call-template>
    </div>
  </xsl:template>

  <xsl:template match="sp">
    <tr><xsl:for-each select="c"><th><xsl:value-of select="."/></th></xsl:for-each></tr>
  </xsl:template>

  <!-- The fourth cell is the score, in the colour of its sign ("+***" and "-***" beyond 50). -->
  <xsl:template match="lsp">
    <tr>
      <xsl:for-each select="c">
        <xsl:variable name="score" select="position() = 4 and (. = '+***' or . = '-***' or string(number(.)) != 'NaN')"/>
        <td>
          <xsl:choose>
            <xsl:when test="$score and (starts-with(., '-'))">
              <xsl:attribute name="class">nombre negatif</xsl:attribute>
            </xsl:when>
            <xsl:when test="$score and (starts-with(., '+') or number(.) &gt; 0)">
              <xsl:attribute name="class">nombre positif</xsl:attribute>
            </xsl:when>
            <xsl:when test="$score or position() &gt; 1 and string(number(.)) != 'NaN'">
              <xsl:attribute name="class">nombre</xsl:attribute>
            </xsl:when>
          </xsl:choose>
          <xsl:value-of select="."/>
        </td>
      </xsl:for-each>
    </tr>
  </xsl:template>
</xsl:stylesheet>
